<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="en_US">
<context>
    <name>NSlur</name>
    <message>
        <source>Create Slur</source>
        <translation>Legato Bağı Oluştur</translation>
    </message>
    <message>
        <source>Erase Slur</source>
        <translation>Legato Bağını Sil</translation>
    </message>
    <message>
        <source>Flip Slur</source>
        <translation>Legato Bağını Çevir</translation>
    </message>
    <message>
        <source>Change Slur Ends</source>
        <translation>Legato Bağının Uçlarını Değiştir</translation>
    </message>
</context>
<context>
    <name>NDynamic</name>
    <message>
        <source>Add Dynamic</source>
        <translation>Nüans Ekle</translation>
    </message>
    <message>
        <source>Erase Dynamic</source>
        <translation>Nüansı Sil</translation>
    </message>
    <message>
        <source>Flip Dynamic</source>
        <translation>Nüansı Çevir</translation>
    </message>
    <message>
        <source>Change Dynamic Ends</source>
        <translation>Nüansın Uçlarını Değiştir</translation>
    </message>
</context>
<context>
    <name>NTuplet</name>
    <message>
        <source>Create Tuplet</source>
        <translation>Grup Oluştur</translation>
    </message>
    <message>
        <source>Erase Tuplet</source>
        <translation>Grubu Sil</translation>
    </message>
    <message>
        <source>Flip Tuplet</source>
        <translation>Grubu Çevir</translation>
    </message>
    <message>
        <source>Change Tuplet Ends</source>
        <translation>Grubun Uçlarını Değiştir</translation>
    </message>
</context>
<context>
    <name>NSyllable</name>
    <message>
        <source>Add Lyrics</source>
        <translation>Güfte Ekle</translation>
    </message>
    <message>
        <source>Edit Text</source>
        <translation>Metni Düzenle</translation>
    </message>
    <message>
        <source>Create Floating Text</source>
        <translation>Serbest Metin Oluştur</translation>
    </message>
    <message>
        <source>Move Floating Text</source>
        <translation>Serbest Metni Taşı</translation>
    </message>
    <message>
        <source>Erase Lyrics</source>
        <translation>Güfteyi Sil</translation>
    </message>
    <message>
        <source>Erase Text</source>
        <translation>Metni Sil</translation>
    </message>
    <message>
        <source>Change Font</source>
        <translation>Yazı Tipini Değiştir</translation>
    </message>
</context>
<context>
    <name>NObjects::NSyllable</name>
    <message>
        <source>Cut</source>
        <translation>Kes</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopyala</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Yapıştır</translation>
    </message>
</context>
<context>
    <name>NPaper</name>
    <message>
        <source>Attach To Object</source>
        <translation>Nesneye Bağla</translation>
    </message>
</context>
</TS>
