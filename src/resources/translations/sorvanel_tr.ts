<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="en_US">
<context>
    <name>NObjects::NPaper</name>
    <message>
        <source>Natural</source>
        <translation>Natürel</translation>
    </message>
    <message>
        <source>Quarter Sharp</source>
        <translation>Çeyrek Diyez</translation>
    </message>
    <message>
        <source>Quarter Flat</source>
        <translation>Çeyrek Bemol</translation>
    </message>
    <message>
        <source>Semitone Sharp</source>
        <translation>Yarım Ton Diyez</translation>
    </message>
    <message>
        <source>Semitone Flat</source>
        <translation>Yarım Ton Bemol</translation>
    </message>
    <message>
        <source>Three-quarter Sharp</source>
        <translation>Üç Çeyrek Diyez</translation>
    </message>
    <message>
        <source>Three-quarter Flat</source>
        <translation>Üç Çeyrek Bemol</translation>
    </message>
    <message>
        <source>Double Sharp</source>
        <translation>Çift Diyez</translation>
    </message>
    <message>
        <source>Double Flat</source>
        <translation>Çift Bemol</translation>
    </message>
    <message>
        <source>Sharp</source>
        <translation>Diyez</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>Bemol</translation>
    </message>
    <message>
        <source>1-comma Sharp</source>
        <translation>1 Koma Diyez</translation>
    </message>
    <message>
        <source>1-comma Flat</source>
        <translation>1 Koma Bemol</translation>
    </message>
    <message>
        <source>2-comma Sharp</source>
        <translation>2 Koma Diyez</translation>
    </message>
    <message>
        <source>2-comma Flat</source>
        <translation>2 Koma Bemol</translation>
    </message>
    <message>
        <source>3-comma Sharp</source>
        <translation>3 Koma Diyez</translation>
    </message>
    <message>
        <source>3-comma Flat</source>
        <translation>3 Koma Bemol</translation>
    </message>
    <message>
        <source>5-comma Sharp</source>
        <translation>5 Koma Diyez</translation>
    </message>
    <message>
        <source>4-comma Flat</source>
        <translation>4 Koma Bemol</translation>
    </message>

    <message>
        <source>[Title]</source>
        <translation>[Başlık]</translation>
    </message>
    <message>
        <source>[Subtitle]</source>
        <translation>[Alt Başlık]</translation>
    </message>
    <message>
        <source>Composer:</source>
        <translation>Besteci:</translation>
    </message>
    <message>
        <source>Lyricist:</source>
        <translation>Güfte:</translation>
    </message>
    <message>
        <source>Maqam:</source>
        <translation>Makam:</translation>
    </message>
    <message>
        <source>Usul:</source>
        <translation>Usul:</translation>
    </message>
    <message>
        <source>C Major / A Minor</source>
        <translation>Do Majör / La Minör</translation>
    </message>
    <message>
        <source>scales</source>
        <translation>gamlar</translation>
    </message>
    <message>
        <source>The Kuvo-Alfa score could not be opened.</source>
        <translation>Kuvo-Alfa notası açılamadı.</translation>
    </message>
    <message>
        <source>Line %1 contains invalid data.</source>
        <translation>%1. satır geçersiz veri içeriyor.</translation>
    </message>
    <message>
        <source>File writing...</source>
        <translation>Dosya yazılıyor...</translation>
    </message>
    <message>
        <source>File opening...</source>
        <translation>Dosya açılıyor...</translation>
    </message>
</context>
<context>
    <name>NObjects::NBarSlot</name>
    <message>
        <source>Shift Notes</source>
        <translation>Notaları Kaydır</translation>
    </message>
    <message>
        <source>Move Notes</source>
        <translation>Notaları Taşı</translation>
    </message>
</context>
</TS>
