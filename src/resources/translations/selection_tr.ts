<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="en_US">
<context>
    <name>NObjects::NPaper</name>
    <message>
        <source>Change Time Signature</source>
        <translation>Ölçü İşaretini Değiştir</translation>
    </message>
    <message>
        <source>Change Key Signature</source>
        <translation>Donanımı Değiştir</translation>
    </message>
    <message>
        <source>Change Staves</source>
        <translation>Porteleri Değiştir</translation>
    </message>
    <message>
        <source>Octave Up</source>
        <translation>Bir Oktav Yukarı</translation>
    </message>
    <message>
        <source>Octave Down</source>
        <translation>Bir Oktav Aşağı</translation>
    </message>
    <message>
        <source>Delete Selection</source>
        <translation>Seçimi Sil</translation>
    </message>
    <message>
        <source>Shift Selection</source>
        <translation>Seçimi Kaydır</translation>
    </message>
    <message>
        <source>Reset Note Positions</source>
        <translation>Nota Konumlarını Sıfırla</translation>
    </message>
    <message>
        <source>Clean Up Score</source>
        <translation>Notayı Temizle</translation>
    </message>
    <message>
        <source>Cut Selection</source>
        <translation>Seçimi Kes</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Yapıştır</translation>
    </message>
    <message>
        <source>Some of the copied items could not be pasted.</source>
        <translation>Kopyalanan öğelerin bazıları yapıştırılamadı.</translation>
    </message>
    <message>
        <source>The score does not have enough staves or bars to accomodate all of the copied items.

This warning may also appear if the paste cursor is not placed in the uppermost staff or if one of the lower polyphonic voices are selected.</source>
        <translation>Notada kopyalanan öğelerin tümünü alacak kadar porte ya da ölçü yok.

Bu uyarı, yapıştırma imleci en üstteki portede değilse ya da alttaki çok sesli seslerden biri seçiliyse de görünebilir.</translation>
    </message>
    <message>
        <source>Some of the floating text objects have been disconnected.</source>
        <translation>Serbest metinlerin bazılarının bağlantısı koptu.</translation>
    </message>
    <message>
        <source>Some of the copied floating text objects were attached to notes, but those notes were not selected along with the floating text objects.</source>
        <translation>Kopyalanan serbest metinlerin bazıları notalara bağlıydı, ancak bu notalar serbest metinlerle birlikte seçilmedi.</translation>
    </message>
</context>
</TS>
