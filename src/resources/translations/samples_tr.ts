<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="en_US">
<context>
    <name>NSampler::SorvanelSamplePack</name>
    <message>
        <source>Invalid sample pack format</source>
        <translation>Geçersiz örnek paketi biçimi</translation>
    </message>
    <message>
        <source>This sample pack requires a newer version of Kuvo.</source>
        <translation>Bu örnek paketi Kuvo&apos;nun daha yeni bir sürümünü gerektiriyor.</translation>
    </message>
    <message>
        <source>The sound file &quot;%1&quot; referenced by this sample pack could not be accessed.</source>
        <translation>Bu örnek paketinin başvurduğu &quot;%1&quot; ses dosyasına erişilemedi.</translation>
    </message>
    <message>
        <source>The sound file &quot;%1&quot; named by this sample pack lies outside the pack&apos;s folder.</source>
        <translation>Bu örnek paketinin adını verdiği &quot;%1&quot; ses dosyası paketin klasörünün dışında.</translation>
    </message>
    <message>
        <source>The sound file &quot;%1&quot; of this sample pack holds no sound.</source>
        <translation>Bu örnek paketinin &quot;%1&quot; ses dosyasında ses yok.</translation>
    </message>
    <message>
        <source>The loop of the sound file &quot;%1&quot; lies outside its sound.</source>
        <translation>&quot;%1&quot; ses dosyasının döngüsü sesin dışında.</translation>
    </message>
</context>
</TS>
