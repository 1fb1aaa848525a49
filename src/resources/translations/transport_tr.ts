<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="en_US">
<context>
    <name>SorvanelMain</name>
    <message>
        <source>Wave file</source>
        <translation>Wave dosyası</translation>
    </message>
    <message>
        <source>Export AIFF File</source>
        <translation>AIFF Dosyası Olarak Dışa Aktar</translation>
    </message>
    <message>
        <source>AIFF file</source>
        <translation>AIFF dosyası</translation>
    </message>
    <message>
        <source>Export Audio</source>
        <translation>Sesi Dışa Aktar</translation>
    </message>
    <message>
        <source>Exporting audio...</source>
        <translation>Ses dışa aktarılıyor...</translation>
    </message>
    <message>
        <source>The audio file could not be exported.</source>
        <translation>Ses dosyası dışa aktarılamadı.</translation>
    </message>
    <message>
        <source>The audio export was cancelled.</source>
        <translation>Sesin dışa aktarılması iptal edildi.</translation>
    </message>
    <message>
        <source>The file holds the first %1 seconds of the score.</source>
        <translation>Dosya, eserin ilk %1 saniyesini içeriyor.</translation>
    </message>
    <message>
        <source>The score holds no notes to export.</source>
        <translation>Eserde dışa aktarılacak nota yok.</translation>
    </message>
    <message>
        <source>The audio file was written without sound.</source>
        <translation>Ses dosyası sessiz olarak yazıldı.</translation>
    </message>
    <message>
        <source>The score is too long for one audio file.</source>
        <translation>Eser tek bir ses dosyası için fazla uzun.</translation>
    </message>
    <message>
        <source>The file holds its first %1 hours.</source>
        <translation>Dosya, eserin ilk %1 saatini içeriyor.</translation>
    </message>
</context>
</TS>
