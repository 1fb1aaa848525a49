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
        <source>The file holds more than %1 characters once its entities are expanded.</source>
        <translation>Dosyadaki varlıklar açıldığında dosya %1 karakterden fazlasını tutuyor.</translation>
    </message>
    <message>
        <source>The score has %1 staves or more.</source>
        <translation>Notada %1 ya da daha fazla porte var.</translation>
    </message>
    <message>
        <source>The score has %1 bars or more in all its staves together.</source>
        <translation>Notanın bütün portelerinde toplam %1 ya da daha fazla ölçü var.</translation>
    </message>
    <message>
        <source>The score has %1 chords and rests or more.</source>
        <translation>Notada %1 ya da daha fazla akor ve sus var.</translation>
    </message>
    <message>
        <source>The score has %1 notes or more.</source>
        <translation>Notada %1 ya da daha fazla nota var.</translation>
    </message>
    <message>
        <source>The score has %1 marks or more (lyrics, articulations, dynamics, slurs, tuplets, beams, texts).</source>
        <translation>Notada %1 ya da daha fazla işaret var (güfte, artikülasyon, nüans, bağ, grup, kiriş, metin).</translation>
    </message>
    <message>
        <source>The texts of the score have %1 characters or more.</source>
        <translation>Notanın metinlerinde %1 ya da daha fazla karakter var.</translation>
    </message>
    <message>
        <source>The score has a text of %1 characters or more.</source>
        <translation>Notada %1 ya da daha fazla karakterden oluşan bir metin var.</translation>
    </message>
    <message>
        <source>The file has %1 tunings or more.</source>
        <translation>Dosyada %1 ya da daha fazla akort var.</translation>
    </message>
    <message>
        <source>The file has %1 accidental symbols or more.</source>
        <translation>Dosyada %1 ya da daha fazla değiştirici işareti var.</translation>
    </message>
    <message>
        <source>The score has a key signature of %1 accidentals or more.</source>
        <translation>Notada %1 ya da daha fazla değiştiriciden oluşan bir donanım var.</translation>
    </message>
    <message>
        <source>The score is too large: its bars, chords, notes, marks and texts together need more than %1 MB or %2 seconds to be laid out.</source>
        <translation>Nota çok büyük: ölçüleri, akorları, notaları, işaretleri ve metinleri birlikte yerleştirilmek için %1 MB&apos;tan ya da %2 saniyeden fazlasını gerektiriyor.</translation>
    </message>
    <message>
        <source>The compressed file unpacks to more than %1 MB.</source>
        <translation>Sıkıştırılmış dosya açıldığında %1 MB&apos;tan büyük oluyor.</translation>
    </message>
    <message>
        <source>The file is too large.</source>
        <translation>Dosya çok büyük.</translation>
    </message>
    <message>
        <source>The file has an element name of more than %1 characters.</source>
        <translation>Dosyada %1 karakterden uzun bir öğe adı var.</translation>
    </message>
    <message>
        <source>The names of the file&apos;s elements, each with the names it is nested in, hold more than %1 characters together.</source>
        <translation>Dosyanın öğelerinin adları, her biri içinde bulunduğu öğelerin adlarıyla birlikte, toplam %1 karakterden fazla tutuyor.</translation>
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
<context>
    <name>ArchiveRows</name>
    <message>
        <source>Rows of the archive left out, each holding a value longer than %1 characters: %2.</source>
        <translation>Arşivin dışarıda bırakılan satırları, her biri %1 karakterden uzun bir değer tutuyor: %2.</translation>
    </message>
    <message>
        <source>Only the first %1 rows of the archive are listed.</source>
        <translation>Arşivin yalnızca ilk %1 satırı listeleniyor.</translation>
    </message>
</context>
</TS>
