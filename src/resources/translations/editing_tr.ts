<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="en_US">
<context>
    <name>NBarSlot</name>
    <message>
        <source>Erase Notes</source>
        <translation>Notaları Sil</translation>
    </message>
    <message>
        <source>Erase Articulation</source>
        <translation>Artikülasyonu Sil</translation>
    </message>
</context>
<context>
    <name>NSymbol</name>
    <message>
        <source>Add Articulation</source>
        <translation>Artikülasyon Ekle</translation>
    </message>
</context>
<context>
    <name>NObjects::NBarSlot</name>
    <message>
        <source>Add Rest</source>
        <translation>Sus Ekle</translation>
    </message>
    <message>
        <source>Clear Ornaments</source>
        <translation>Süslemeleri Temizle</translation>
    </message>
</context>
<context>
    <name>NObjects::NClef</name>
    <message>
        <source>Change Clef</source>
        <translation>Anahtarı Değiştir</translation>
    </message>
</context>
<context>
    <name>NObjects::NLineSlot</name>
    <message>
        <source>Erase Bars</source>
        <translation>Ölçüleri Sil</translation>
    </message>
</context>
<context>
    <name>TextLimit</name>
    <message>
        <source>A text can hold at most %1 characters. The characters beyond that were left out.</source>
        <translation>Bir metin en çok %1 karakter tutabilir. Bunu aşan karakterler alınmadı.</translation>
    </message>
</context>
</TS>
