<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="en_US">
<context>
    <name>UsulLibrary</name>
    <message>
        <source>Some works of the archive are not linked to their usuls.</source>
        <translation>Arşivdeki bazı eserler usulleriyle ilişkilendirilmedi.</translation>
    </message>
    <message>
        <source>Faulty mertebe!</source>
        <translation>Hatalı mertebe!</translation>
    </message>
    <message>
        <source>Faulty bilesen!</source>
        <translation>Hatalı bileşen!</translation>
    </message>
    <message>
        <source>Faulty dokuzlu!</source>
        <translation>Hatalı dokuzlu!</translation>
    </message>
    <message>
        <source>Faulty rhythm element! (B):</source>
        <translation>Hatalı ritim öğesi! (B):</translation>
    </message>
    <message>
        <source>Faulty rhythm element! (C)</source>
        <translation>Hatalı ritim öğesi! (C)</translation>
    </message>
    <message>
        <source>Load error 1</source>
        <translation>Yükleme hatası 1</translation>
    </message>
    <message>
        <source>Row %1 has %2 of its %3 fields.</source>
        <translation>%1. satırda %3 alanın %2 tanesi var.</translation>
    </message>
    <message>
        <source>Row %1 has no base level.</source>
        <translation>%1. satırın temel mertebesi yok.</translation>
    </message>
    <message>
        <source>Row %1 (%2) names a level that is not a power of two.</source>
        <translation>%1. satır (%2) ikinin kuvveti olmayan bir mertebe içeriyor.</translation>
    </message>
    <message>
        <source>Some rows of the usul table were skipped.</source>
        <translation>Usul tablosunun bazı satırları atlandı.</translation>
    </message>
</context>
<context>
    <name>UsulDialog</name>
    <message>
        <source>empty_score.xml can not read!</source>
        <translation>empty_score.xml okunamadı!</translation>
    </message>
    <message>
        <source>No last node found to close! (Elements update)</source>
        <translation>Kapatılacak son düğüm bulunamadı! (Öğe güncelleme)</translation>
    </message>
    <message>
        <source>Usul</source>
        <translation>Usul</translation>
    </message>
    <message>
        <source>Tempo</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Mertebe</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Ara</translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation>Aktar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>id</source>
        <translation>id</translation>
    </message>
    <message>
        <source>#</source>
        <translation>#</translation>
    </message>
    <message>
        <source>Usul Name</source>
        <translation>Usul Adı</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zaman</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Başlık</translation>
    </message>
    <message>
        <source>SubTitle</source>
        <translation>Alt Başlık</translation>
    </message>
    <message>
        <source>Composer</source>
        <translation>Besteci</translation>
    </message>
    <message>
        <source>Lyricist</source>
        <translation>Güfte</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Yazar</translation>
    </message>
    <message>
        <source>Maqam</source>
        <translation>Makam</translation>
    </message>
    <message>
        <source>Usuls</source>
        <translation>Usuller</translation>
    </message>
    <message>
        <source>usuls_key</source>
        <translation>usuls_key</translation>
    </message>
    <message>
        <source>fullName</source>
        <translation>fullName</translation>
    </message>
    <message>
        <source>Transaction error (1)</source>
        <translation>İşlem hatası (1)</translation>
    </message>
    <message>
        <source>Delete error (1)</source>
        <translation>Silme hatası (1)</translation>
    </message>
    <message>
        <source>Commit error!</source>
        <translation>Kaydetme hatası!</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Çal</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Durdur</translation>
    </message>
    <message>
        <source>Slow down the tempo</source>
        <translation>Tempoyu yavaşlat</translation>
    </message>
    <message>
        <source>Increasing the tempo</source>
        <translation>Tempoyu artır</translation>
    </message>
    <message>
        <source>Rhythm</source>
        <translation>Ritim</translation>
    </message>
    <message>
        <source>Velveleli</source>
        <translation>Velveleli</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Number of repetitions</source>
        <translation>Tekrar sayısı</translation>
    </message>
    <message>
        <source>Continuously</source>
        <translation>Sürekli</translation>
    </message>
    <message>
        <source>Two Passes</source>
        <translation>İki Geçiş</translation>
    </message>
    <message>
        <source>Rests</source>
        <translation>Suslar</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Görünür</translation>
    </message>
    <message>
        <source>Invisible</source>
        <translation>Görünmez</translation>
    </message>
    <message>
        <source>Second Voice</source>
        <translation>İkinci Ses</translation>
    </message>
    <message>
        <source>Colored</source>
        <translation>Renkli</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Siyah</translation>
    </message>
    <message>
        <source>Instrument</source>
        <translation>Enstrüman</translation>
    </message>
    <message>
        <source>Kudum</source>
        <translation>Kudüm</translation>
    </message>
    <message>
        <source>Bendir</source>
        <translation>Bendir</translation>
    </message>
    <message>
        <source>Usul measurement structure</source>
        <translation>Usul ölçü yapısı</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Tek</translation>
    </message>
    <message>
        <source>Measure by Measure</source>
        <translation>Ölçü Ölçü</translation>
    </message>
    <message>
        <source>empty_score_tr_neutral.xml can not open!</source>
        <translation>empty_score_tr_neutral.xml açılamadı!</translation>
    </message>
    <message>
        <source>empty_score_tr_treble.xml can not open!</source>
        <translation>empty_score_tr_treble.xml açılamadı!</translation>
    </message>
    <message>
        <source>The usul could not be handed over: %1 could not be written.</source>
        <translation>Usul aktarılamadı: %1 yazılamadı.</translation>
    </message>
    <message>
        <source>The usul tables could not be opened.</source>
        <translation>Usul tabloları açılamadı.</translation>
    </message>
</context>
</TS>
