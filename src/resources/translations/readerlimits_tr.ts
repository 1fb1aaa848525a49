<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="en_US">
<context>
    <name>ReaderLimits</name>
    <message>
        <source>The file has an element with more than %1 attributes.</source>
        <translation>Dosyada %1 taneden fazla özniteliği olan bir öğe var.</translation>
    </message>
    <message>
        <source>The file nests its elements more than %1 deep.</source>
        <translation>Dosyadaki öğeler %1 düzeyden daha derin iç içe geçiyor.</translation>
    </message>
    <message>
        <source>The file has more than %1 elements.</source>
        <translation>Dosyada %1 taneden fazla öğe var.</translation>
    </message>
    <message>
        <source>The score has more than %1 staves.</source>
        <translation>Notada %1 taneden fazla porte var.</translation>
    </message>
    <message>
        <source>The score has more than %1 bars.</source>
        <translation>Notada %1 taneden fazla ölçü var.</translation>
    </message>
    <message>
        <source>The score has more than %1 bars in all its staves together.</source>
        <translation>Notanın bütün portelerinde toplam %1 taneden fazla ölçü var.</translation>
    </message>
    <message>
        <source>The score has more than %1 notes.</source>
        <translation>Notada %1 taneden fazla nota var.</translation>
    </message>
    <message>
        <source>The score has more than %1 tunings.</source>
        <translation>Notada %1 taneden fazla akort var.</translation>
    </message>
    <message>
        <source>The compressed file unpacks to more than %1 MB.</source>
        <translation>Sıkıştırılmış dosya açıldığında %1 MB&apos;tan büyük oluyor.</translation>
    </message>
</context>
<context>
    <name>NObjects::NPaper</name>
    <message>
        <source>The MusicXML score could not be opened.</source>
        <translation>MusicXML notası açılamadı.</translation>
    </message>
    <message>
        <source>It holds no staves or bars.</source>
        <translation>İçinde hiç porte ya da ölçü yok.</translation>
    </message>
</context>
<context>
    <name>SorvanelMain</name>
    <message>
        <source>It holds no staves or bars.</source>
        <translation>İçinde hiç porte ya da ölçü yok.</translation>
    </message>
</context>
</TS>
