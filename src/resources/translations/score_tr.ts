<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="en_US">
<context>
    <name>NObjects::NPaper</name>
    <message>
        <source>Add Bar</source>
        <translation>Ölçü Ekle</translation>
    </message>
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
<context>
    <name>NBarSlot</name>
    <message>
        <source>Add Rest</source>
        <translation>Sus Ekle</translation>
    </message>
    <message>
        <source>Add Note</source>
        <translation>Nota Ekle</translation>
    </message>
    <message>
        <source>Change Note</source>
        <translation>Notayı Değiştir</translation>
    </message>
    <message>
        <source>Flip Note</source>
        <translation>Notayı Çevir</translation>
    </message>
    <message>
        <source>Move Note</source>
        <translation>Notayı Taşı</translation>
    </message>
    <message>
        <source>Convert to Grace Note</source>
        <translation>Süs Notasına Dönüştür</translation>
    </message>
    <message>
        <source>Convert to Regular Note</source>
        <translation>Normal Notaya Dönüştür</translation>
    </message>
    <message>
        <source>Change Tremolo</source>
        <translation>Tremoloyu Değiştir</translation>
    </message>
    <message>
        <source>Tie Notes</source>
        <translation>Notaları Bağla</translation>
    </message>
    <message>
        <source>Break Note Tie</source>
        <translation>Nota Bağını Çöz</translation>
    </message>
    <message>
        <source>Auto-beam</source>
        <translation>Otomatik Kirişle</translation>
    </message>
</context>
<context>
    <name>NBeam</name>
    <message>
        <source>Beam Notes</source>
        <translation>Notaları Kirişle</translation>
    </message>
    <message>
        <source>Erase Beam</source>
        <translation>Kirişi Sil</translation>
    </message>
    <message>
        <source>Flip Beam</source>
        <translation>Kirişi Çevir</translation>
    </message>
    <message>
        <source>Change Beam Direction</source>
        <translation>Kiriş Yönünü Değiştir</translation>
    </message>
    <message>
        <source>Change Secondary Beam Break</source>
        <translation>İkincil Kiriş Kesintisini Değiştir</translation>
    </message>
</context>
<context>
    <name>NLineSlot</name>
    <message>
        <source>Erase Bars</source>
        <translation>Ölçüleri Sil</translation>
    </message>
    <message>
        <source>Change Bar Line</source>
        <translation>Ölçü Çizgisini Değiştir</translation>
    </message>
    <message>
        <source>Create Tempo Mark</source>
        <translation>Tempo İşareti Oluştur</translation>
    </message>
    <message>
        <source>Erase Tempo Mark</source>
        <translation>Tempo İşaretini Sil</translation>
    </message>
    <message>
        <source>Change Ending Number</source>
        <translation>Bitiş Numarasını Değiştir</translation>
    </message>
    <message>
        <source>Change Line Break</source>
        <translation>Satır Sonunu Değiştir</translation>
    </message>
    <message>
        <source>Optional Loop</source>
        <translation>İsteğe Bağlı Döngü</translation>
    </message>
</context>
<context>
    <name>NTimeSig</name>
    <message>
        <source>Change Time Signature</source>
        <translation>Ölçü İşaretini Değiştir</translation>
    </message>
</context>
<context>
    <name>NBar</name>
    <message>
        <source>Change Clef</source>
        <translation>Anahtarı Değiştir</translation>
    </message>
    <message>
        <source>Change Key Signature</source>
        <translation>Donanımı Değiştir</translation>
    </message>
    <message>
        <source>Change Bar Repeats</source>
        <translation>Ölçü Tekrarlarını Değiştir</translation>
    </message>
    <message>
        <source>Add Navigation Symbol</source>
        <translation>Yönlendirme İşareti Ekle</translation>
    </message>
    <message>
        <source>Erase Navigation Symbol</source>
        <translation>Yönlendirme İşaretini Sil</translation>
    </message>
</context>
<context>
    <name>NPaper</name>
    <message>
        <source>Add Bar</source>
        <translation>Ölçü Ekle</translation>
    </message>
    <message>
        <source>Swap Staves</source>
        <translation>Porteleri Değiştir</translation>
    </message>
    <message>
        <source>Resize Staves</source>
        <translation>Porte Boylarını Değiştir</translation>
    </message>
    <message>
        <source>Edit Tuning</source>
        <translation>Akordu Düzenle</translation>
    </message>
    <message>
        <source>Edit Accidental Symbols</source>
        <translation>Arıza İşaretlerini Düzenle</translation>
    </message>
    <message>
        <source>Change Page Layout</source>
        <translation>Sayfa Düzenini Değiştir</translation>
    </message>
    <message>
        <source>Change Score Information</source>
        <translation>Eser Bilgilerini Değiştir</translation>
    </message>
    <message>
        <source>Change Score Flow</source>
        <translation>Eser Akışını Değiştir</translation>
    </message>
</context>
</TS>
