<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="en_US">
<context>
    <name>PreferencesWindow</name>
    <message>
        <source>Preferences</source>
        <translation>Tercihler</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Genel</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Çalma</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Görünüm</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Yazı Tipleri</translation>
    </message>
    <message>
        <source>MIDI</source>
        <translation>MIDI</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Dil:</translation>
    </message>
    <message>
        <source>When creating new scores, include:</source>
        <translation>Yeni nota oluştururken şunları ekle:</translation>
    </message>
    <message>
        <source>Arel-Ezgi-Uzdilek accidentals</source>
        <translation>Arel-Ezgi-Uzdilek değiştirici işaretleri</translation>
    </message>
    <message>
        <source>Turkish folk music accidentals</source>
        <translation>Türk halk müziği değiştirici işaretleri</translation>
    </message>
    <message>
        <source>Quartertone accidentals</source>
        <translation>Çeyrek ses değiştirici işaretleri</translation>
    </message>
    <message>
        <source>Helmholtz-Ellis accidentals</source>
        <translation>Helmholtz-Ellis değiştirici işaretleri</translation>
    </message>
    <message>
        <source>12-TET scales</source>
        <translation>12 eşit aralıklı diziler</translation>
    </message>
    <message>
        <source>Turkish maqam scales</source>
        <translation>Türk makam dizileri</translation>
    </message>
    <message>
        <source>Microtonal scales</source>
        <translation>Mikrotonal diziler</translation>
    </message>
    <message>
        <source>To create your own accidentals and tunings, open the Score menu and choose Symbols and Tuning, respectively.</source>
        <translation>Kendi değiştirici işaretlerinizi ve akortlarınızı oluşturmak için Nota menüsünü açıp sırasıyla Semboller ve Akort&apos;u seçin.</translation>
    </message>
    <message>
        <source>When opening and saving scores:</source>
        <translation>Nota açarken ve kaydederken:</translation>
    </message>
    <message>
        <source>Warn about potential compatibility issues</source>
        <translation>Olası uyumluluk sorunları için uyar</translation>
    </message>
    <message>
        <source>Notify me about new versions of Kuvo</source>
        <translation>Kuvo&apos;nun yeni sürümlerini bana bildir</translation>
    </message>
    <message>
        <source>You can also manually check for updates from the Help menu.</source>
        <translation>Güncellemeleri Yardım menüsünden elle de denetleyebilirsiniz.</translation>
    </message>
    <message>
        <source>Sound Output:</source>
        <translation>Ses Çıkışı:</translation>
    </message>
    <message>
        <source>Latency:</source>
        <translation>Gecikme:</translation>
    </message>
    <message>
        <source>Lower latency gives a more natural feel when playing on a keyboard, but lower settings may produce crackling sound.</source>
        <translation>Düşük gecikme klavyeyle çalarken daha doğal bir his verir, ancak düşük ayarlar cızırtılı ses üretebilir.</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>Ses Düzeyi:</translation>
    </message>
    <message>
        <source>Metronome:</source>
        <translation>Metronom:</translation>
    </message>
    <message>
        <source>Sawtooth</source>
        <translation>Testere dişi</translation>
    </message>
    <message>
        <source>Bendir</source>
        <translation>Bendir</translation>
    </message>
    <message>
        <source>Darbuka</source>
        <translation>Darbuka</translation>
    </message>
    <message>
        <source>Kudüm</source>
        <translation>Kudüm</translation>
    </message>
    <message>
        <source>Tef</source>
        <translation>Tef</translation>
    </message>
    <message>
        <source>Reverb</source>
        <translation>Yankı</translation>
    </message>
    <message>
        <source>Auto-pan instruments</source>
        <translation>Çalgıları otomatik yerleştir</translation>
    </message>
    <message>
        <source>You must restart playback to hear changes.</source>
        <translation>Değişiklikleri duymak için çalmayı yeniden başlatmalısınız.</translation>
    </message>
    <message>
        <source>Follow the playback cursor</source>
        <translation>Çalma imlecini izle</translation>
    </message>
    <message>
        <source>Play notes as they are entered</source>
        <translation>Notaları girildikçe çal</translation>
    </message>
    <message>
        <source>Paper Color:</source>
        <translation>Kâğıt Rengi:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Sıfırla</translation>
    </message>
    <message>
        <source>Graphics Rendering:</source>
        <translation>Grafik Çizimi:</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Hızlı</translation>
    </message>
    <message>
        <source>Sharp</source>
        <translation>Keskin</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Yumuşak</translation>
    </message>
    <message>
        <source>Working voice:</source>
        <translation>Çalışılan ses:</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Siyah</translation>
    </message>
    <message>
        <source>Colored</source>
        <translation>Renkli</translation>
    </message>
    <message>
        <source>Accelerate with OpenGL</source>
        <translation>OpenGL ile hızlandır</translation>
    </message>
    <message>
        <source>OpenGL acceleration may not be compatible with all graphics processors.</source>
        <translation>OpenGL hızlandırması her grafik işlemcisiyle uyumlu olmayabilir.</translation>
    </message>
    <message>
        <source>Lyrics:</source>
        <translation>Güfte:</translation>
    </message>
    <message>
        <source>AaBbGgYyZz</source>
        <translation>AaBbGgYyZz</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Değiştir...</translation>
    </message>
    <message>
        <source>Floating Text:</source>
        <translation>Serbest Metin:</translation>
    </message>
    <message>
        <source>MIDI In Device:</source>
        <translation>MIDI Giriş Aygıtı:</translation>
    </message>
    <message>
        <source>Follow the recording cursor</source>
        <translation>Kayıt imlecini izle</translation>
    </message>
    <message>
        <source>Choose Color</source>
        <translation>Renk Seçin</translation>
    </message>
    <message>
        <source>The &apos;Working voice&apos; change will take effect when the application is restarted.</source>
        <translation>&apos;Çalışılan ses&apos; değişikliği uygulama yeniden başlatıldığında geçerli olacak.</translation>
    </message>
</context>
<context>
    <name>StaffDialog</name>
    <message>
        <source>Staves</source>
        <translation>Porteler</translation>
    </message>
    <message>
        <source>Staff</source>
        <translation>Porte</translation>
    </message>
    <message>
        <source>Quiet:</source>
        <translation>Sessiz:</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Görünüm</translation>
    </message>
    <message>
        <source>Dynamic Staff Height</source>
        <translation>Değişken Porte Yüksekliği</translation>
    </message>
    <message>
        <source>Alternating lines</source>
        <translation>Dönüşümlü çizgiler</translation>
    </message>
    <message>
        <source>Alternate one of every</source>
        <translation>Her</translation>
    </message>
    <message>
        <source>lines</source>
        <translation>çizgiden birini kalınlaştır</translation>
    </message>
    <message>
        <source>Long Name:</source>
        <translation>Uzun Ad:</translation>
    </message>
    <message>
        <source>Short Name:</source>
        <translation>Kısa Ad:</translation>
    </message>
    <message>
        <source>Instrument:</source>
        <translation>Çalgı:</translation>
    </message>
    <message>
        <source>Staff Lines:</source>
        <translation>Porte Çizgileri:</translation>
    </message>
    <message>
        <source>Levels Above:</source>
        <translation>Üstteki Basamaklar:</translation>
    </message>
    <message>
        <source>Levels Below:</source>
        <translation>Alttaki Basamaklar:</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grup</translation>
    </message>
    <message>
        <source>Grouping Line:</source>
        <translation>Gruplama Çizgisi:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Yok</translation>
    </message>
    <message>
        <source>Brace</source>
        <translation>Küme işareti</translation>
    </message>
    <message>
        <source>Bracket</source>
        <translation>Köşeli ayraç</translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation>Grup Ekle</translation>
    </message>
    <message>
        <source>Add Staff</source>
        <translation>Porte Ekle</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Kaldır</translation>
    </message>
    <message>
        <source>Drag staves and staff groups to change their order.</source>
        <translation>Sıralarını değiştirmek için porteleri ve porte gruplarını sürükleyin.</translation>
    </message>
    <message>
        <source>(Quiet)</source>
        <translation>(Sessiz)</translation>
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
        <source>Kanun</source>
        <translation>Kanun</translation>
    </message>
    <message>
        <source>Ney</source>
        <translation>Ney</translation>
    </message>
    <message>
        <source>Ud</source>
        <translation>Ud</translation>
    </message>
    <message>
        <source>Tanbur</source>
        <translation>Tanbur</translation>
    </message>
    <message>
        <source>Bağlama</source>
        <translation>Bağlama</translation>
    </message>
    <message>
        <source>Kemençe</source>
        <translation>Kemençe</translation>
    </message>
    <message>
        <source>Violin</source>
        <translation>Keman</translation>
    </message>
    <message>
        <source>Piano</source>
        <translation>Piyano</translation>
    </message>
    <message>
        <source>Bendir</source>
        <translation>Bendir</translation>
    </message>
    <message>
        <source>Darbuka</source>
        <translation>Darbuka</translation>
    </message>
    <message>
        <source>Kudüm</source>
        <translation>Kudüm</translation>
    </message>
    <message>
        <source>Tef</source>
        <translation>Tef</translation>
    </message>
    <message>
        <source>Sine wave</source>
        <translation>Sinüs dalgası</translation>
    </message>
    <message>
        <source>Sawtooth</source>
        <translation>Testere dişi</translation>
    </message>
</context>
<context>
    <name>PageLayoutDialog</name>
    <message>
        <source>Layout</source>
        <translation>Sayfa Düzeni</translation>
    </message>
    <message>
        <source>Page Layout</source>
        <translation>Sayfa Düzeni</translation>
    </message>
    <message>
        <source>Paper Size</source>
        <translation>Kâğıt Boyutu</translation>
    </message>
    <message>
        <source>Title Area</source>
        <translation>Başlık Alanı</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Yükseklik:</translation>
    </message>
    <message>
        <source>Show Title</source>
        <translation>Başlığı Göster</translation>
    </message>
    <message>
        <source>Show Subtitle</source>
        <translation>Alt Başlığı Göster</translation>
    </message>
    <message>
        <source>Show Composer</source>
        <translation>Besteciyi Göster</translation>
    </message>
    <message>
        <source>Show Lyricist</source>
        <translation>Güfteciyi Göster</translation>
    </message>
    <message>
        <source>Show Maqam</source>
        <translation>Makamı Göster</translation>
    </message>
    <message>
        <source>Show Usul</source>
        <translation>Usulü Göster</translation>
    </message>
    <message>
        <source>Scale Staves by:</source>
        <translation>Porteleri Ölçekle:</translation>
    </message>
    <message>
        <source>Extra Pages:</source>
        <translation>Ek Sayfalar:</translation>
    </message>
    <message>
        <source>Show Bar Numbers:</source>
        <translation>Ölçü Numaralarını Göster:</translation>
    </message>
    <message>
        <source>Show Page Numbers:</source>
        <translation>Sayfa Numaralarını Göster:</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Boyut</translation>
    </message>
    <message>
        <source>Presets:</source>
        <translation>Hazır Boyutlar:</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>A4 (portrait)</source>
        <translation>A4 (dikey)</translation>
    </message>
    <message>
        <source>A4 (landscape)</source>
        <translation>A4 (yatay)</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Genişlik:</translation>
    </message>
    <message>
        <source>Margins</source>
        <translation>Kenar Boşlukları</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Üst:</translation>
    </message>
    <message>
        <source>Bottom:</source>
        <translation>Alt:</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Sol:</translation>
    </message>
    <message>
        <source>Right:</source>
        <translation>Sağ:</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>cm</translation>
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
        <source>The title space cannot be larger than the page height.</source>
        <translation>Başlık alanı sayfa yüksekliğinden büyük olamaz.</translation>
    </message>
    <message>
        <source>Page margins cannot be larger than the page&apos;s dimensions.</source>
        <translation>Sayfa kenar boşlukları sayfanın boyutlarından büyük olamaz.</translation>
    </message>
</context>
<context>
    <name>MetaDataDialog</name>
    <message>
        <source>Score Information</source>
        <translation>Nota Bilgileri</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Başlık:</translation>
    </message>
    <message>
        <source>Subtitle:</source>
        <translation>Alt Başlık:</translation>
    </message>
    <message>
        <source>Composer:</source>
        <translation>Besteci:</translation>
    </message>
    <message>
        <source>Lyricist:</source>
        <translation>Güfte Yazarı:</translation>
    </message>
    <message>
        <source>Maqam</source>
        <translation>Makam</translation>
    </message>
    <message>
        <source>Usul</source>
        <translation>Usul</translation>
    </message>
    <message>
        <source>Author:</source>
        <translation>Hazırlayan:</translation>
    </message>
    <message>
        <source>Comments:</source>
        <translation>Açıklamalar:</translation>
    </message>
    <message>
        <source>Keywords:</source>
        <translation>Anahtar Sözcükler:</translation>
    </message>
    <message>
        <source>To show hidden page elements, choose Layout from the Score menu.</source>
        <translation>Gizli sayfa öğelerini göstermek için Nota menüsünden Sayfa Düzeni&apos;ni seçin.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
</context>
<context>
    <name>CleanUpDialog</name>
    <message>
        <source>Clean Up Score</source>
        <translation>Notayı Temizle</translation>
    </message>
    <message>
        <source>Select the types of items to clean up:</source>
        <translation>Temizlenecek öğe türlerini seçin:</translation>
    </message>
    <message>
        <source>Accidentals</source>
        <translation>Değiştirici İşaretler</translation>
    </message>
    <message>
        <source>Tunings</source>
        <translation>Akortlar</translation>
    </message>
    <message>
        <source>Any unused items from those selected above will be removed from your score.</source>
        <translation>Yukarıda seçilen türlerden kullanılmayan öğeler notanızdan kaldırılacak.</translation>
    </message>
    <message>
        <source>Clean Up</source>
        <translation>Temizle</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
</context>
</TS>
