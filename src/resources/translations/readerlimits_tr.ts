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
        <source>The score has %1 staves or more; a score may have at most %2.</source>
        <translation>Notada %1 ya da daha fazla porte var; bir notada en çok %2 porte olabilir.</translation>
    </message>
    <message>
        <source>The score has %1 bars or more in all its staves together; a score may have at most %2.</source>
        <translation>Notanın bütün portelerinde toplam %1 ya da daha fazla ölçü var; bir notada en çok %2 ölçü olabilir.</translation>
    </message>
    <message>
        <source>The score has %1 chords and rests or more; a score may have at most %2.</source>
        <translation>Notada %1 ya da daha fazla akor ve sus var; bir notada en çok %2 tane olabilir.</translation>
    </message>
    <message>
        <source>The score has %1 notes or more; a score may have at most %2.</source>
        <translation>Notada %1 ya da daha fazla nota var; bir notada en çok %2 nota olabilir.</translation>
    </message>
    <message>
        <source>The score has %1 marks or more (lyrics, articulations, dynamics, slurs, tuplets, beams, texts); a score may have at most %2.</source>
        <translation>Notada %1 ya da daha fazla işaret var (güfte, artikülasyon, nüans, bağ, grup, kiriş, metin); bir notada en çok %2 işaret olabilir.</translation>
    </message>
    <message>
        <source>The slurs, tuplets and dynamics of the score span %1 chords or more, each chord counted once for each; they may span at most %2.</source>
        <translation>Notanın bağları, grupları ve nüansları, her akor her biri için bir kez sayılarak, %1 ya da daha fazla akoru kapsıyor; en çok %2 akoru kapsayabilirler.</translation>
    </message>
    <message>
        <source>The score has %1 texts placed on their own or more; a score may have at most %2.</source>
        <translation>Notada kendi başına yerleştirilmiş %1 ya da daha fazla metin var; bir notada en çok %2 metin olabilir.</translation>
    </message>
    <message>
        <source>The texts of the score have %1 characters or more; they may have at most %2.</source>
        <translation>Notanın metinlerinde %1 ya da daha fazla karakter var; metinlerde en çok %2 karakter olabilir.</translation>
    </message>
    <message>
        <source>The score has a text of %1 characters or more; a text may have at most %2.</source>
        <translation>Notada %1 ya da daha fazla karakterden oluşan bir metin var; bir metinde en çok %2 karakter olabilir.</translation>
    </message>
    <message>
        <source>The file has %1 tunings or more; a file may have at most %2.</source>
        <translation>Dosyada %1 ya da daha fazla akort var; bir dosyada en çok %2 akort olabilir.</translation>
    </message>
    <message>
        <source>The file has %1 accidental symbols or more; a file may have at most %2.</source>
        <translation>Dosyada %1 ya da daha fazla değiştirici işareti var; bir dosyada en çok %2 işaret olabilir.</translation>
    </message>
    <message>
        <source>The score has a key signature of %1 accidentals or more; a key signature may have at most %2.</source>
        <translation>Notada %1 ya da daha fazla değiştiriciden oluşan bir donanım var; bir donanımda en çok %2 değiştirici olabilir.</translation>
    </message>
    <message>
        <source>The score is too large: its %1 bars, %2 chords, %3 notes, %4 marks and %5 text characters need some %6 MB and %7 seconds to be laid out.</source>
        <translation>Nota çok büyük: %1 ölçüsü, %2 akoru, %3 notası, %4 işareti ve %5 metin karakteri yerleştirilmek için yaklaşık %6 MB ve %7 saniye gerektiriyor.</translation>
    </message>
    <message>
        <source>Its slurs, tuplets and dynamics span %1 chords, each chord counted once for each.</source>
        <translation>Bağları, grupları ve nüansları, her akor her biri için bir kez sayılarak, %1 akoru kapsıyor.</translation>
    </message>
    <message>
        <source>A score may take at most %1 MB and %2 seconds.</source>
        <translation>Bir nota en çok %1 MB ve %2 saniye kullanabilir.</translation>
    </message>
    <message>
        <source>%1 characters of a file may ask for at most %2 MB and %3 seconds.</source>
        <translation>Bir dosyanın %1 karakteri en çok %2 MB ve %3 saniye isteyebilir.</translation>
    </message>
    <message>
        <source>The compressed file unpacks to %1 bytes or more; a file may unpack to at most %2.</source>
        <translation>Sıkıştırılmış dosya açıldığında %1 bayt ya da daha büyük oluyor; bir dosya açıldığında en çok %2 bayt olabilir.</translation>
    </message>
    <message>
        <source>The file has %1 bytes or more; a file may have at most %2.</source>
        <translation>Dosya %1 bayt ya da daha büyük; bir dosya en çok %2 bayt olabilir.</translation>
    </message>
    <message>
        <source>The import leaves %1 messages or more; it may leave at most %2.</source>
        <translation>İçe aktarma %1 ya da daha fazla ileti bırakıyor; en çok %2 ileti bırakabilir.</translation>
    </message>
    <message>
        <source>The file has an element name of more than %1 characters.</source>
        <translation>Dosyada %1 karakterden uzun bir öğe adı var.</translation>
    </message>
    <message>
        <source>The names of the file&apos;s elements, each with the names it is nested in, hold more than %1 characters together.</source>
        <translation>Dosyanın öğelerinin adları, her biri içinde bulunduğu öğelerin adlarıyla birlikte, toplam %1 karakterden fazla tutuyor.</translation>
    </message>
    <message>
        <source>The file is not a score file: its bytes are not a compressed score.</source>
        <translation>Dosya bir nota dosyası değil: baytları sıkıştırılmış bir nota değil.</translation>
    </message>
    <message>
        <source>The score is too large to be opened.</source>
        <translation>Nota açılamayacak kadar büyük.</translation>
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
