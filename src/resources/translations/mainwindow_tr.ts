<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="en_US">
<context>
    <name>SorvanelMain</name>
    <message>
        <source>Play</source>
        <translation>Çal</translation>
    </message>
    <message>
        <source>PDF Document...</source>
        <translation>PDF Belgesi...</translation>
    </message>
    <message>
        <source>Export PDF Document</source>
        <translation>PDF Belgesi Olarak Dışa Aktar</translation>
    </message>
    <message>
        <source>New Score</source>
        <translation>Yeni Nota</translation>
    </message>
    <message>
        <source>PNG Image...</source>
        <translation>PNG Resmi...</translation>
    </message>
    <message>
        <source>Export PNG Image</source>
        <translation>PNG Resmi Olarak Dışa Aktar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Kapat</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Çıkış</translation>
    </message>
    <message>
        <source>Add Bar</source>
        <translation>Ölçü Ekle</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Sayfa Düzeni</translation>
    </message>
    <message>
        <source>Reset Zoom</source>
        <translation>Yakınlaştırmayı Sıfırla</translation>
    </message>
    <message>
        <source>Fit Page Width</source>
        <translation>Sayfa Genişliğine Sığdır</translation>
    </message>
    <message>
        <source>Fit Entire Score</source>
        <translation>Tüm Notayı Sığdır</translation>
    </message>
    <message>
        <source>Fit One Page</source>
        <translation>Bir Sayfaya Sığdır</translation>
    </message>
    <message>
        <source>Software Renderer</source>
        <translation>Yazılımla Çizim</translation>
    </message>
    <message>
        <source>OpenGL Renderer</source>
        <translation>OpenGL ile Çizim</translation>
    </message>
    <message>
        <source>Don't Auto-zoom</source>
        <translation>Otomatik Yakınlaştırma Yapma</translation>
    </message>
    <message>
        <source>SVG Vector Image...</source>
        <translation>SVG Vektör Resmi...</translation>
    </message>
    <message>
        <source>Export SVG Vector Image</source>
        <translation>SVG Vektör Resmi Olarak Dışa Aktar</translation>
    </message>
    <message>
        <source>Bitmap Image...</source>
        <translation>Bitmap Resmi...</translation>
    </message>
    <message>
        <source>Export Bitmap Image</source>
        <translation>Bitmap Resmi Olarak Dışa Aktar</translation>
    </message>
    <message>
        <source>JPEG Image...</source>
        <translation>JPEG Resmi...</translation>
    </message>
    <message>
        <source>Export JPEG Image</source>
        <translation>JPEG Resmi Olarak Dışa Aktar</translation>
    </message>
    <message>
        <source>Wave File...</source>
        <translation>Wave Dosyası...</translation>
    </message>
    <message>
        <source>Export Wave File</source>
        <translation>Wave Dosyası Olarak Dışa Aktar</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Yakınlaştır</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Uzaklaştır</translation>
    </message>
    <message>
        <source>Staves</source>
        <translation>Porteler</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Tercihler...</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Farklı Kaydet...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Aç...</translation>
    </message>
    <message>
        <source>Score Info</source>
        <translation>Nota Bilgisi</translation>
    </message>
    <message>
        <source>Layout...</source>
        <translation>Sayfa Düzeni...</translation>
    </message>
    <message>
        <source>Staves...</source>
        <translation>Porteler...</translation>
    </message>
    <message>
        <source>Tuning</source>
        <translation>Akort</translation>
    </message>
    <message>
        <source>Tuning...</source>
        <translation>Akort...</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Durdur</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>Geri Sar</translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation>İleri Sar</translation>
    </message>
    <message>
        <source>AIFF Sound File...</source>
        <translation>AIFF Ses Dosyası...</translation>
    </message>
    <message>
        <source>Score Information...</source>
        <translation>Nota Bilgisi...</translation>
    </message>
    <message>
        <source>Image...</source>
        <translation>Resim...</translation>
    </message>
    <message>
        <source>Audio...</source>
        <translation>Ses...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Yazdır...</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Kes</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopyala</translation>
    </message>
    <message>
        <source>Paste All</source>
        <translation>Tümünü Yapıştır</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Tümünü Seç</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Sil</translation>
    </message>
    <message>
        <source>Paste Notes</source>
        <translation>Notaları Yapıştır</translation>
    </message>
    <message>
        <source>MIDI File...</source>
        <translation>MIDI Dosyası...</translation>
    </message>
    <message>
        <source>Export MIDI File</source>
        <translation>MIDI Dosyası Olarak Dışa Aktar</translation>
    </message>
    <message>
        <source>Symbols</source>
        <translation>Semboller</translation>
    </message>
    <message>
        <source>Symbols...</source>
        <translation>Semboller...</translation>
    </message>
    <message>
        <source>Show Hidden Items</source>
        <translation>Gizli Öğeleri Göster</translation>
    </message>
    <message>
        <source>Reset Note Positions</source>
        <translation>Nota Konumlarını Sıfırla</translation>
    </message>
    <message>
        <source>Clean Up...</source>
        <translation>Temizle...</translation>
    </message>
    <message>
        <source>Shift Notes...</source>
        <translation>Notaları Kaydır...</translation>
    </message>
    <message>
        <source>Metronome</source>
        <translation>Metronom</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>Güncellemeleri Denetle...</translation>
    </message>
    <message>
        <source>Auto-Beam Notes</source>
        <translation>Notaları Otomatik Kirişle</translation>
    </message>
    <message>
        <source>New MIDI Recording</source>
        <translation>Yeni MIDI Kaydı</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Kayıt</translation>
    </message>
    <message>
        <source>SymbTr File...</source>
        <translation>SymbTr Dosyası...</translation>
    </message>
    <message>
        <source>Western Classical</source>
        <translation>Batı Klasik</translation>
    </message>
    <message>
        <source>Turkish Traditional</source>
        <translation>Geleneksel Türk</translation>
    </message>
    <message>
        <source>About Kuvo</source>
        <translation>Kuvo Hakkında</translation>
    </message>
    <message>
        <source>Pirulan Tuning...</source>
        <translation>Pirulan Akordu...</translation>
    </message>
    <message>
        <source>SymbTr Sheet Music Collection</source>
        <translation>SymbTr Nota Arşivi</translation>
    </message>
    <message>
        <source>Pemblor Turkish Music Encyclopedia</source>
        <translation>Pemblor Türk Müziği Ansiklopedisi</translation>
    </message>
    <message>
        <source>Online Support</source>
        <translation>Çevrimiçi Destek</translation>
    </message>
    <message>
        <source>Scala Scale Archive</source>
        <translation>Scala Dizi Arşivi</translation>
    </message>
    <message>
        <source>Change the Font of Lyrics</source>
        <translation>Şarkı Sözlerinin Yazı Tipini Değiştir</translation>
    </message>
    <message>
        <source>Open Archive</source>
        <translation>Arşivi Aç</translation>
    </message>
    <message>
        <source>Change Floating Text Font</source>
        <translation>Serbest Metin Yazı Tipini Değiştir</translation>
    </message>
    <message>
        <source>XML File...</source>
        <translation>XML Dosyası...</translation>
    </message>
    <message>
        <source>Usul</source>
        <translation>Usul</translation>
    </message>
    <message>
        <source>Show Errors</source>
        <translation>Hataları Göster</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Araç Çubuğu</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Dosya</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Dışa Aktar</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>İçe Aktar</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Düzen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Yardım</translation>
    </message>
    <message>
        <source>Sample Scores</source>
        <translation>Örnek Notalar</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Görünüm</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>Akış</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Pencere</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>Git</translation>
    </message>
    <message>
        <source>Untitled[*]</source>
        <translation>Adsız[*]</translation>
    </message>
    <message>
        <source>The selected file cannot be opened directly.</source>
        <translation>Seçilen dosya doğrudan açılamaz.</translation>
    </message>
    <message>
        <source>The selected file could not be opened.</source>
        <translation>Seçilen dosya açılamadı.</translation>
    </message>
    <message>
        <source>The file has an unknown file extension</source>
        <translation>Dosyanın uzantısı bilinmiyor</translation>
    </message>
    <message>
        <source>Tuning files can be imported using the Import button in the Tuning window.</source>
        <translation>Akort dosyaları Akort penceresindeki İçe Aktar düğmesiyle alınabilir.</translation>
    </message>
    <message>
        <source>Accidental files can be imported using the Import button in the Symbols window.</source>
        <translation>Arıza dosyaları Semboller penceresindeki İçe Aktar düğmesiyle alınabilir.</translation>
    </message>
    <message>
        <source>Sample packs can be loaded in the Staves window.</source>
        <translation>Ses örneği paketleri Porteler penceresinde yüklenebilir.</translation>
    </message>
    <message>
        <source>Error message: %1</source>
        <translation>Hata iletisi: %1</translation>
    </message>
    <message>
        <source>The score &quot;%1&quot; could not be opened.</source>
        <translation>&quot;%1&quot; notası açılamadı.</translation>
    </message>
    <message>
        <source>The CSV score &quot;%1&quot; could not be opened.</source>
        <translation>&quot;%1&quot; CSV notası açılamadı.</translation>
    </message>
    <message>
        <source>The Kuvo-Alfa score &quot;%1&quot; could not be opened.</source>
        <translation>&quot;%1&quot; Kuvo-Alfa notası açılamadı.</translation>
    </message>
    <message>
        <source>The Xml file &quot;%1&quot; could not be opened.</source>
        <translation>&quot;%1&quot; Xml dosyası açılamadı.</translation>
    </message>
    <message>
        <source>The score could not be opened because of a decompression error.</source>
        <translation>Nota, sıkıştırmanın açılmasındaki bir hata nedeniyle açılamadı.</translation>
    </message>
    <message>
        <source>This score was saved with a different version of %1.</source>
        <translation>Bu nota, %1 programının başka bir sürümüyle kaydedilmiş.</translation>
    </message>
    <message>
        <source>Parts of the score may appear different from the original score.</source>
        <translation>Notanın bazı bölümleri özgün notadan farklı görünebilir.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Geri Al</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Yinele</translation>
    </message>
    <message>
        <source>[%1:%2]   Bar: %3  Beat: %4</source>
        <translation>[%1:%2]   Ölçü: %3  Vuruş: %4</translation>
    </message>
    <message>
        <source>Show Tool Bar</source>
        <translation>Araç Çubuğunu Göster</translation>
    </message>
    <message>
        <source>Hide Tool Bar</source>
        <translation>Araç Çubuğunu Gizle</translation>
    </message>
    <message>
        <source>Do you want to save this score?</source>
        <translation>Bu notayı kaydetmek istiyor musunuz?</translation>
    </message>
    <message>
        <source>Do you want to save your changes to &quot;%1&quot;?</source>
        <translation>&quot;%1&quot; notasındaki değişiklikleri kaydetmek istiyor musunuz?</translation>
    </message>
    <message>
        <source>This file is saved in:
%1</source>
        <translation>Bu dosyanın kayıtlı olduğu klasör:
%1</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Kaydetme</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
</context>
</TS>
