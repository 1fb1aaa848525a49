<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="en_US">
<context>
    <name>NPaletteButton</name>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>Rest</source>
        <translation>Sus</translation>
    </message>
    <message>
        <source>Beam</source>
        <translation>Kiriş</translation>
    </message>
    <message>
        <source>Tuplet</source>
        <translation>Çokleme</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Çevir</translation>
    </message>
    <message>
        <source>Tie &amp; Slur</source>
        <translation>Uzatma ve Legato Bağı</translation>
    </message>
    <message>
        <source>Articulation</source>
        <translation>Artikülasyon</translation>
    </message>
    <message>
        <source>Ornament</source>
        <translation>Süsleme</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>Gürlük</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Metin</translation>
    </message>
    <message>
        <source>Clef</source>
        <translation>Anahtar</translation>
    </message>
    <message>
        <source>Key &amp; Rhythm</source>
        <translation>Donanım ve Ritim</translation>
    </message>
    <message>
        <source>Bar</source>
        <translation>Ölçü</translation>
    </message>
    <message>
        <source>Navigation Symbol</source>
        <translation>Yönlendirme İşareti</translation>
    </message>
    <message>
        <source>Tempo Mark</source>
        <translation>Tempo İşareti</translation>
    </message>
    <message>
        <source>Hand</source>
        <translation>El</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Silgi</translation>
    </message>
    <message>
        <source>Cursor</source>
        <translation>İmleç</translation>
    </message>
    <message>
        <source>Optional Loop</source>
        <translation>İsteğe Bağlı Döngü</translation>
    </message>
    <message>
        <source>Whole Note</source>
        <translation>Birlik Nota</translation>
    </message>
    <message>
        <source>Half Note</source>
        <translation>İkilik Nota</translation>
    </message>
    <message>
        <source>Quarter Note</source>
        <translation>Dörtlük Nota</translation>
    </message>
    <message>
        <source>Eighth Note</source>
        <translation>Sekizlik Nota</translation>
    </message>
    <message>
        <source>16th Note</source>
        <translation>Onaltılık Nota</translation>
    </message>
    <message>
        <source>32nd Note</source>
        <translation>Otuzikilik Nota</translation>
    </message>
    <message>
        <source>64th Note</source>
        <translation>Altmışdörtlük Nota</translation>
    </message>
    <message>
        <source>128th Note</source>
        <translation>Yüzyirmisekizlik Nota</translation>
    </message>
    <message>
        <source>No Rhythm Dot</source>
        <translation>Noktasız</translation>
    </message>
    <message>
        <source>Rhythm Dot</source>
        <translation>Uzatma Noktası</translation>
    </message>
    <message>
        <source>Double Rhythm Dot</source>
        <translation>Çift Uzatma Noktası</translation>
    </message>
    <message>
        <source>Triple Rhythm Dot</source>
        <translation>Üçlü Uzatma Noktası</translation>
    </message>
    <message>
        <source>Visible Rest</source>
        <translation>Görünür Sus</translation>
    </message>
    <message>
        <source>Hidden Rest</source>
        <translation>Gizli Sus</translation>
    </message>
    <message>
        <source>Treble Clef</source>
        <translation>Sol Anahtarı</translation>
    </message>
    <message>
        <source>Bass Clef</source>
        <translation>Fa Anahtarı</translation>
    </message>
    <message>
        <source>Alto Clef</source>
        <translation>Do Anahtarı</translation>
    </message>
    <message>
        <source>Neutral Clef</source>
        <translation>Nötr Anahtar</translation>
    </message>
    <message>
        <source>Lock clef to default line on staff</source>
        <translation>Anahtarı dizekteki varsayılan çizgisine kilitle</translation>
    </message>
    <message>
        <source>Place clef on any staff line</source>
        <translation>Anahtarı herhangi bir dizek çizgisine yerleştir</translation>
    </message>
    <message>
        <source>Beam notes</source>
        <translation>Notaları kirişle birleştir</translation>
    </message>
    <message>
        <source>Change direction of secondary beams</source>
        <translation>İkincil kirişlerin yönünü değiştir</translation>
    </message>
    <message>
        <source>Create break in secondary beams</source>
        <translation>İkincil kirişlerde kesinti oluştur</translation>
    </message>
    <message>
        <source>Tie notes</source>
        <translation>Notaları uzatma bağıyla bağla</translation>
    </message>
    <message>
        <source>Break note ties</source>
        <translation>Uzatma bağlarını kaldır</translation>
    </message>
    <message>
        <source>Create slur</source>
        <translation>Legato bağı oluştur</translation>
    </message>
    <message>
        <source>Work with voice 1</source>
        <translation>1. sesle çalış</translation>
    </message>
    <message>
        <source>Work with voice 2</source>
        <translation>2. sesle çalış</translation>
    </message>
    <message>
        <source>Work with voice 3</source>
        <translation>3. sesle çalış</translation>
    </message>
    <message>
        <source>Work with voice 4</source>
        <translation>4. sesle çalış</translation>
    </message>
    <message>
        <source>Accent</source>
        <translation>Aksan</translation>
    </message>
    <message>
        <source>Staccato</source>
        <translation>Staccato</translation>
    </message>
    <message>
        <source>Fermata</source>
        <translation>Fermata</translation>
    </message>
    <message>
        <source>Inverted Fermata</source>
        <translation>Ters Fermata</translation>
    </message>
    <message>
        <source>Plus</source>
        <translation>Artı</translation>
    </message>
    <message>
        <source>Tenuto</source>
        <translation>Tenuto</translation>
    </message>
    <message>
        <source>Marcato</source>
        <translation>Marcato</translation>
    </message>
    <message>
        <source>Inverted Marcato</source>
        <translation>Ters Marcato</translation>
    </message>
    <message>
        <source>Staccatissimo</source>
        <translation>Staccatissimo</translation>
    </message>
    <message>
        <source>Inverted Staccatissimo</source>
        <translation>Ters Staccatissimo</translation>
    </message>
    <message>
        <source>Up Arrow</source>
        <translation>Yukarı Ok</translation>
    </message>
    <message>
        <source>Down Arrow</source>
        <translation>Aşağı Ok</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Grupetto</translation>
    </message>
    <message>
        <source>Inverted Turn</source>
        <translation>Ters Grupetto</translation>
    </message>
    <message>
        <source>Mordent</source>
        <translation>Mordan</translation>
    </message>
    <message>
        <source>Inverted Mordent</source>
        <translation>Ters Mordan</translation>
    </message>
    <message>
        <source>Trill</source>
        <translation>Tril</translation>
    </message>
    <message>
        <source>Centered Breath Mark</source>
        <translation>Ortalanmış Nefes İşareti</translation>
    </message>
    <message>
        <source>Left-aligned Breath Mark</source>
        <translation>Sola Hizalı Nefes İşareti</translation>
    </message>
    <message>
        <source>Right-aligned Breath Mark</source>
        <translation>Sağa Hizalı Nefes İşareti</translation>
    </message>
    <message>
        <source>Place articulation inside slur</source>
        <translation>Artikülasyonu legato bağının içine yerleştir</translation>
    </message>
    <message>
        <source>Place articulation outside slur</source>
        <translation>Artikülasyonu legato bağının dışına yerleştir</translation>
    </message>
    <message>
        <source>Turn into slashed grace note placed before regular note</source>
        <translation>Normal notadan önce gelen çizgili çarpmaya dönüştür</translation>
    </message>
    <message>
        <source>Turn into slashed grace note placed after regular note</source>
        <translation>Normal notadan sonra gelen çizgili çarpmaya dönüştür</translation>
    </message>
    <message>
        <source>Turn into grace note placed before regular note</source>
        <translation>Normal notadan önce gelen çarpmaya dönüştür</translation>
    </message>
    <message>
        <source>Turn into grace note placed after regular note</source>
        <translation>Normal notadan sonra gelen çarpmaya dönüştür</translation>
    </message>
    <message>
        <source>2 Tremolos</source>
        <translation>2 Tremolo</translation>
    </message>
    <message>
        <source>4 Tremolos</source>
        <translation>4 Tremolo</translation>
    </message>
    <message>
        <source>8 Tremolos</source>
        <translation>8 Tremolo</translation>
    </message>
    <message>
        <source>Clear ornaments</source>
        <translation>Süslemeleri temizle</translation>
    </message>
    <message>
        <source>Lyrics</source>
        <translation>Güfte</translation>
    </message>
    <message>
        <source>Floating Text</source>
        <translation>Serbest Metin</translation>
    </message>
    <message>
        <source>Change font</source>
        <translation>Yazı tipini değiştir</translation>
    </message>
    <message>
        <source>Move floating text</source>
        <translation>Serbest metni taşı</translation>
    </message>
    <message>
        <source>Attach floating text to another object</source>
        <translation>Serbest metni başka bir nesneye bağla</translation>
    </message>
    <message>
        <source>Crescendo Hairpin</source>
        <translation>Crescendo Çatalı</translation>
    </message>
    <message>
        <source>Decrescendo Hairpin</source>
        <translation>Decrescendo Çatalı</translation>
    </message>
    <message>
        <source>Mezzo-piano</source>
        <translation>Mezzo-piano</translation>
    </message>
    <message>
        <source>Mezzo-forte</source>
        <translation>Mezzo-forte</translation>
    </message>
    <message>
        <source>Piano</source>
        <translation>Piano</translation>
    </message>
    <message>
        <source>Forte</source>
        <translation>Forte</translation>
    </message>
    <message>
        <source>Pianissimo</source>
        <translation>Pianissimo</translation>
    </message>
    <message>
        <source>Fortissimo</source>
        <translation>Fortissimo</translation>
    </message>
    <message>
        <source>Pianississimo</source>
        <translation>Pianississimo</translation>
    </message>
    <message>
        <source>Fortississimo</source>
        <translation>Fortississimo</translation>
    </message>
    <message>
        <source>Subito Fortepiano</source>
        <translation>Subito Fortepiano</translation>
    </message>
    <message>
        <source>Sforzando</source>
        <translation>Sforzando</translation>
    </message>
    <message>
        <source>Crescendo</source>
        <translation>Crescendo</translation>
    </message>
    <message>
        <source>Diminuendo</source>
        <translation>Diminuendo</translation>
    </message>
    <message>
        <source>Dotted Crescendo</source>
        <translation>Kesikli Crescendo</translation>
    </message>
    <message>
        <source>Dotted Diminuendo</source>
        <translation>Kesikli Diminuendo</translation>
    </message>
    <message>
        <source>Dynamic affects one staff</source>
        <translation>Gürlük tek dizeği etkiler</translation>
    </message>
    <message>
        <source>Dynamic affects both staves</source>
        <translation>Gürlük iki dizeği de etkiler</translation>
    </message>
    <message>
        <source>Tuplet dividend equal to 1</source>
        <translation>Çokleme bölüneni: 1</translation>
    </message>
    <message>
        <source>Tuplet dividend equal to 2</source>
        <translation>Çokleme bölüneni: 2</translation>
    </message>
    <message>
        <source>Tuplet dividend equal to 3</source>
        <translation>Çokleme bölüneni: 3</translation>
    </message>
    <message>
        <source>Tuplet dividend equal to 4</source>
        <translation>Çokleme bölüneni: 4</translation>
    </message>
    <message>
        <source>Tuplet dividend equal to 5</source>
        <translation>Çokleme bölüneni: 5</translation>
    </message>
    <message>
        <source>Tuplet dividend equal to 6</source>
        <translation>Çokleme bölüneni: 6</translation>
    </message>
    <message>
        <source>Tuplet dividend equal to 7</source>
        <translation>Çokleme bölüneni: 7</translation>
    </message>
    <message>
        <source>Tuplet dividend equal to 8</source>
        <translation>Çokleme bölüneni: 8</translation>
    </message>
    <message>
        <source>Tuplet dividend equal to 9</source>
        <translation>Çokleme bölüneni: 9</translation>
    </message>
    <message>
        <source>Tuplet dividend equal to 10</source>
        <translation>Çokleme bölüneni: 10</translation>
    </message>
    <message>
        <source>Tuplet divisor equal to 1</source>
        <translation>Çokleme böleni: 1</translation>
    </message>
    <message>
        <source>Tuplet divisor equal to 2</source>
        <translation>Çokleme böleni: 2</translation>
    </message>
    <message>
        <source>Tuplet divisor equal to 3</source>
        <translation>Çokleme böleni: 3</translation>
    </message>
    <message>
        <source>Tuplet divisor equal to 4</source>
        <translation>Çokleme böleni: 4</translation>
    </message>
    <message>
        <source>Tuplet divisor equal to 5</source>
        <translation>Çokleme böleni: 5</translation>
    </message>
    <message>
        <source>Tuplet divisor equal to 6</source>
        <translation>Çokleme böleni: 6</translation>
    </message>
    <message>
        <source>Tuplet divisor equal to 7</source>
        <translation>Çokleme böleni: 7</translation>
    </message>
    <message>
        <source>Tuplet divisor equal to 8</source>
        <translation>Çokleme böleni: 8</translation>
    </message>
    <message>
        <source>Tuplet divisor equal to 9</source>
        <translation>Çokleme böleni: 9</translation>
    </message>
    <message>
        <source>Tuplet divisor equal to 10</source>
        <translation>Çokleme böleni: 10</translation>
    </message>
    <message>
        <source>Erase any object</source>
        <translation>Herhangi bir nesneyi sil</translation>
    </message>
    <message>
        <source>Erase single note</source>
        <translation>Tek notayı sil</translation>
    </message>
    <message>
        <source>Erase notes and rests</source>
        <translation>Notaları ve susları sil</translation>
    </message>
    <message>
        <source>Erase beams</source>
        <translation>Kirişleri sil</translation>
    </message>
    <message>
        <source>Erase tuplets</source>
        <translation>Çoklemeleri sil</translation>
    </message>
    <message>
        <source>Erase slurs</source>
        <translation>Legato bağlarını sil</translation>
    </message>
    <message>
        <source>Erase articulations</source>
        <translation>Artikülasyonları sil</translation>
    </message>
    <message>
        <source>Erase dynamics</source>
        <translation>Gürlükleri sil</translation>
    </message>
    <message>
        <source>Erase lyrics or floating text</source>
        <translation>Güfteyi veya serbest metni sil</translation>
    </message>
    <message>
        <source>Erase bars</source>
        <translation>Ölçüleri sil</translation>
    </message>
    <message>
        <source>Erase navigation symbols</source>
        <translation>Yönlendirme işaretlerini sil</translation>
    </message>
    <message>
        <source>Erase tempo marks</source>
        <translation>Tempo işaretlerini sil</translation>
    </message>
    <message>
        <source>Repeat Line</source>
        <translation>Tekrar Çizgisi</translation>
    </message>
    <message>
        <source>Double Line</source>
        <translation>Çift Çizgi</translation>
    </message>
    <message>
        <source>Double Thick Line</source>
        <translation>Çift Kalın Çizgi</translation>
    </message>
    <message>
        <source>Single Line</source>
        <translation>Tek Çizgi</translation>
    </message>
    <message>
        <source>Dash Line</source>
        <translation>Kesik Çizgi</translation>
    </message>
    <message>
        <source>No Line</source>
        <translation>Çizgisiz</translation>
    </message>
    <message>
        <source>Ending Number 1</source>
        <translation>1. Hane</translation>
    </message>
    <message>
        <source>Ending Number 2</source>
        <translation>2. Hane</translation>
    </message>
    <message>
        <source>No Ending Line</source>
        <translation>Hane Çizgisi Yok</translation>
    </message>
    <message>
        <source>Insert bar</source>
        <translation>Ölçü ekle</translation>
    </message>
    <message>
        <source>Repeat once</source>
        <translation>Bir kez tekrarla</translation>
    </message>
    <message>
        <source>Repeat twice</source>
        <translation>İki kez tekrarla</translation>
    </message>
    <message>
        <source>Repeat 4 times</source>
        <translation>4 kez tekrarla</translation>
    </message>
    <message>
        <source>Remove repeat sign</source>
        <translation>Tekrar işaretini kaldır</translation>
    </message>
    <message>
        <source>Line Break</source>
        <translation>Satır Sonu</translation>
    </message>
    <message>
        <source>Resize Staves</source>
        <translation>Dizekleri Boyutlandır</translation>
    </message>
    <message>
        <source>Coda</source>
        <translation>Koda</translation>
    </message>
    <message>
        <source>Segno</source>
        <translation>Senyo</translation>
    </message>
    <message>
        <source>Son</source>
        <translation>Son</translation>
    </message>
    <message>
        <source>Fine</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>Senyoya</source>
        <translation>Senyoya</translation>
    </message>
    <message>
        <source>D.S.</source>
        <translation>D.S.</translation>
    </message>
    <message>
        <source>Kodaya</source>
        <translation>Kodaya</translation>
    </message>
    <message>
        <source>Al Coda</source>
        <translation>Al Coda</translation>
    </message>
    <message>
        <source>D.S. al Coda</source>
        <translation>D.S. al Coda</translation>
    </message>
    <message>
        <source>D.C. al Coda</source>
        <translation>D.C. al Coda</translation>
    </message>
    <message>
        <source>D.S. al Fine</source>
        <translation>D.S. al Fine</translation>
    </message>
    <message>
        <source>D.C. al Fine</source>
        <translation>D.C. al Fine</translation>
    </message>
    <message>
        <source>Tuning and Key Signature</source>
        <translation>Akort ve Donanım</translation>
    </message>
    <message>
        <source>Time Signature</source>
        <translation>Ölçü Sayısı</translation>
    </message>
    <message>
        <source>Select voice 1</source>
        <translation>1. sesi seç</translation>
    </message>
    <message>
        <source>Select voice 2</source>
        <translation>2. sesi seç</translation>
    </message>
    <message>
        <source>Select voice 3</source>
        <translation>3. sesi seç</translation>
    </message>
    <message>
        <source>Select voice 4</source>
        <translation>4. sesi seç</translation>
    </message>
    <message>
        <source>Select all voices</source>
        <translation>Tüm sesleri seç</translation>
    </message>
    <message>
        <source>Select notes</source>
        <translation>Notaları seç</translation>
    </message>
    <message>
        <source>Drag paper</source>
        <translation>Kağıdı sürükle</translation>
    </message>
    <message>
        <source>Adjust collective note positions</source>
        <translation>Toplu nota konumlarını ayarla</translation>
    </message>
    <message>
        <source>Adjust individual note position</source>
        <translation>Tek nota konumunu ayarla</translation>
    </message>
    <message>
        <source>-</source>
        <translation>*</translation>
    </message>
    <message>
        <source>=</source>
        <translation>-</translation>
    </message>
    <message>
        <source>[</source>
        <translation>ğ</translation>
    </message>
    <message>
        <source>]</source>
        <translation>ü</translation>
    </message>
    <message>
        <source>shift+i</source>
        <translation>shift+ı</translation>
    </message>
</context>
<context>
    <name>SorvanelMain</name>
    <message>
        <source>No Accidental</source>
        <translation>Değiştirici Yok</translation>
    </message>
    <message>
        <source>natural</source>
        <translation>naturel</translation>
    </message>
</context>
</TS>
