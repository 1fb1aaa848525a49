<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="en_US">
<context>
    <name>TuningDialog</name>
    <message>
        <source>Tuning</source>
        <translation>Akort</translation>
    </message>
    <message>
        <source>To assign tunings and key signatures to bars, click Key &amp; Rhythm in the toolstrip and choose the Tuning and Key Signature option.</source>
        <translation>Ölçülere akort ve donanım atamak için araç şeridinde Donanım ve Ritim'e tıklayın ve Akort ve Donanım seçeneğini seçin.</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ekle</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Kaldır</translation>
    </message>
    <message>
        <source>Duplicate...</source>
        <translation>Çoğalt...</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>İçe Aktar...</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Dışa Aktar...</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Ad:</translation>
    </message>
    <message>
        <source>Author:</source>
        <translation>Yazar:</translation>
    </message>
    <message>
        <source>Comments:</source>
        <translation>Açıklamalar:</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Dizi</translation>
    </message>
    <message>
        <source>Transpose All</source>
        <translation>Tümünü Aktar</translation>
    </message>
    <message>
        <source>Frequencies</source>
        <translation>Frekanslar</translation>
    </message>
    <message>
        <source>Number of Pitches:</source>
        <translation>Perde Sayısı:</translation>
    </message>
    <message>
        <source>Scale starts on level:</source>
        <translation>Dizinin başladığı seviye:</translation>
    </message>
    <message>
        <source>Octave Ratio:</source>
        <translation>Oktav Oranı:</translation>
    </message>
    <message>
        <source>By Cents:</source>
        <translation>Sent ile:</translation>
    </message>
    <message>
        <source>Transpose</source>
        <translation>Aktar</translation>
    </message>
    <message>
        <source>By Holdrian Commas:</source>
        <translation>Holder koması ile:</translation>
    </message>
    <message>
        <source>Select a pitch to change its frequency.</source>
        <translation>Frekansını değiştirmek için bir perde seçin.</translation>
    </message>
    <message>
        <source>Selected Pitch:</source>
        <translation>Seçili Perde:</translation>
    </message>
    <message>
        <source>Frequency:</source>
        <translation>Frekans:</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>Relative to the First Step:</source>
        <translation>İlk Basamağa Göre:</translation>
    </message>
    <message>
        <source>As a Fraction:</source>
        <translation>Kesir Olarak:</translation>
    </message>
    <message>
        <source>In Cents:</source>
        <translation>Sent Olarak:</translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation>Hesapla</translation>
    </message>
    <message>
        <source>Staff level 0 is the lowermost staff line for a staff with a treble clef in its standard position.</source>
        <translation>Seviye 0, standart konumdaki sol anahtarlı bir portenin en alt çizgisidir.</translation>
    </message>
    <message>
        <source>Preview Staff</source>
        <translation>Önizleme Portesi</translation>
    </message>
    <message>
        <source>Min Level:</source>
        <translation>En Düşük Seviye:</translation>
    </message>
    <message>
        <source>Max Level:</source>
        <translation>En Yüksek Seviye:</translation>
    </message>
    <message>
        <source>Select an accidental above and click on the staff to place it in the key signature. To remove an accidental, use the Eraser tool.</source>
        <translation>Yukarıdan bir değiştirici seçin ve donanıma yerleştirmek için porteye tıklayın. Bir değiştiriciyi kaldırmak için Silgi aracını kullanın.</translation>
    </message>
    <message>
        <source>Raise or lower note levels when changing between sharps and flats</source>
        <translation>Diyez ile bemol arasında geçerken nota seviyelerini yükselt veya alçalt</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Perde</translation>
    </message>
    <message>
        <source>Key Signature</source>
        <translation>Donanım</translation>
    </message>
    <message>
        <source>MIDI Key Map</source>
        <translation>MIDI Tuş Haritası</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>natural</source>
        <translation>natürel</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Silgi</translation>
    </message>
    <message>
        <source>New Tuning</source>
        <translation>Yeni Akort</translation>
    </message>
    <message>
        <source>This tuning is used in the score and cannot be removed.</source>
        <translation>Bu akort notada kullanılıyor ve kaldırılamaz.</translation>
    </message>
    <message>
        <source>This tuning cannot be removed because you must have at least one tuning in your score.</source>
        <translation>Notanızda en az bir akort bulunması gerektiğinden bu akort kaldırılamaz.</translation>
    </message>
    <message>
        <source>Duplicate As Is</source>
        <translation>Olduğu Gibi Çoğalt</translation>
    </message>
    <message>
        <source>1 Octave Higher</source>
        <translation>1 Oktav Tiz</translation>
    </message>
    <message>
        <source>1 Octave Lower</source>
        <translation>1 Oktav Pest</translation>
    </message>
    <message>
        <source>Duplicate in Harmony</source>
        <translation>Ahenkte Çoğalt</translation>
    </message>
    <message>
        <source> (Copy)</source>
        <translation> (Kopya)</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>Klavye</translation>
    </message>
    <message>
        <source>Accidental</source>
        <translation>Değiştirici</translation>
    </message>
    <message>
        <source>Note Treble Staff Level</source>
        <translation>Sol Anahtarında Nota Seviyesi</translation>
    </message>
    <message>
        <source>No accidental</source>
        <translation>Değiştirici yok</translation>
    </message>
    <message>
        <source>%1 tuning</source>
        <translation>%1 akordu</translation>
    </message>
    <message>
        <source>Export Tuning</source>
        <translation>Akordu Dışa Aktar</translation>
    </message>
    <message>
        <source>The tuning file could not be exported.</source>
        <translation>Akort dosyası dışa aktarılamadı.</translation>
    </message>
    <message>
        <source>The tuning file could not be opened.</source>
        <translation>Akort dosyası açılamadı.</translation>
    </message>
    <message>
        <source>The tuning file could not be imported because of a decompression error.</source>
        <translation>Akort dosyası bir açma hatası nedeniyle içe aktarılamadı.</translation>
    </message>
    <message>
        <source>The tuning file could not be imported.</source>
        <translation>Akort dosyası içe aktarılamadı.</translation>
    </message>
    <message>
        <source>The selected tuning file is empty.</source>
        <translation>Seçilen akort dosyası boş.</translation>
    </message>
    <message>
        <source>The scale file could not be opened.</source>
        <translation>Dizi dosyası açılamadı.</translation>
    </message>
    <message>
        <source>The scale file %1 was imported but there were one or more errors.</source>
        <translation>%1 dizi dosyası içe aktarıldı, ancak bir veya daha fazla hata vardı.</translation>
    </message>
</context>
<context>
    <name>AhenkList</name>
    <message>
        <source>Harmony List</source>
        <translation>Ahenk Listesi</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>Former Name</source>
        <translation>Eski Adı</translation>
    </message>
    <message>
        <source>Present Name</source>
        <translation>Yeni Adı</translation>
    </message>
    <message>
        <source>Interval Name</source>
        <translation>Aralık Adı</translation>
    </message>
    <message>
        <source>Cent</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Fark</translation>
    </message>
    <message>
        <source>Numerator</source>
        <translation>Pay</translation>
    </message>
    <message>
        <source>Denominator</source>
        <translation>Payda</translation>
    </message>
    <message>
        <source>You must enter a choice!</source>
        <translation>Bir seçim yapmalısınız!</translation>
    </message>
</context>
<context>
    <name>KeySignatureDialog</name>
    <message>
        <source>Key Signature</source>
        <translation>Donanım</translation>
    </message>
    <message>
        <source>To define tunings and key signatures, open the Score menu and select Tuning.</source>
        <translation>Akort ve donanım tanımlamak için Nota menüsünü açın ve Akort'u seçin.</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Değiştir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
</context>
<context>
    <name>SorvanelMain</name>
    <message>
        <source>Import Tuning</source>
        <translation>Akort İçe Aktar</translation>
    </message>
    <message>
        <source>All supported tuning files</source>
        <translation>Desteklenen tüm akort dosyaları</translation>
    </message>
    <message>
        <source>%1 tuning</source>
        <translation>%1 akordu</translation>
    </message>
    <message>
        <source>Scala scale</source>
        <translation>Scala dizisi</translation>
    </message>
    <message>
        <source>Scala scales can be imported using the Import button in the Tuning window.</source>
        <translation>Scala dizileri Akort penceresindeki İçe Aktar düğmesiyle alınabilir.</translation>
    </message>
</context>
<context>
    <name>TuningLibrary</name>
    <message>
        <source>Equal temperament, A4 = 440 Hz.</source>
        <translation>Eşit aralıklı akort, La4 = 440 Hz.</translation>
    </message>
    <message>
        <source>Arel-Ezgi-Uzdilek key signature on 53 commas to the octave, A4 = 440 Hz (Bolâhenk).</source>
        <translation>Oktavı 53 komaya bölen Arel-Ezgi-Uzdilek donanımı, La4 = 440 Hz (Bolâhenk).</translation>
    </message>
    <message>
        <source>D major in Golden Meantone</source>
        <translation>Re Majör (Altın Ortalama Ton)</translation>
    </message>
    <message>
        <source>Golden meantone (the whole tone is the golden ratio times the diatonic semitone), A4 = 440 Hz. F and C are tuned so that the key signature&apos;s sharps sound the meantone F sharp and C sharp.</source>
        <translation>Altın ortalama ton (tam ton, diyatonik yarım tonun altın oran katıdır), La4 = 440 Hz. Fa ve Do, donanımdaki diyezler ortalama tonun Fa diyezini ve Do diyezini verecek biçimde akort edilmiştir.</translation>
    </message>
    <message>
        <source>Just Intonation</source>
        <translation>Saf Akort</translation>
    </message>
    <message>
        <source>Five-limit just intonation of C major, A4 = 440 Hz.</source>
        <translation>Do majörün beş sınırlı saf akordu, La4 = 440 Hz.</translation>
    </message>
</context>
</TS>
