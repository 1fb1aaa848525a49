<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR">
<context>
    <name>MidiObjects::MidiNote</name>
    <message>
        <source>Move Notes</source>
        <translation>Notaları Taşı</translation>
    </message>
    <message>
        <source>Resize Notes</source>
        <translation>Notaları Yeniden Boyutlandır</translation>
    </message>
</context>
<context>
    <name>MRecorder::MidiRecorder</name>
    <message>
        <source>The MIDI recording subsystem could not be started. %1 will not be able to record music.</source>
        <translation>MIDI kayıt alt sistemi başlatılamadı. %1 müzik kaydedemeyecek.</translation>
    </message>
    <message>
        <source>Error message: %1</source>
        <translation>Hata iletisi: %1</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Devam</translation>
    </message>
    <message>
        <source>Unavailable device</source>
        <translation>Kullanılamayan aygıt</translation>
    </message>
    <message>
        <source>MIDI input cannot be accessed.</source>
        <translation>MIDI girişine erişilemiyor.</translation>
    </message>
    <message>
        <source>MIDI recording has been disabled. Select a different device from the MIDI pane of the Preferences window to enable recording.</source>
        <translation>MIDI kaydı devre dışı bırakıldı. Kaydı etkinleştirmek için Tercihler penceresinin MIDI bölmesinden başka bir aygıt seçin.</translation>
    </message>
</context>
<context>
    <name>MidiObjects::MidiRoll</name>
    <message>
        <source>The notes could not be copied as notation.</source>
        <translation>Notalar nota yazısı olarak kopyalanamadı.</translation>
    </message>
    <message>
        <source>They are shorter than the quantization value or begin before the start of the recording. The notes can still be pasted into a MIDI recording.</source>
        <translation>Notalar niceleme değerinden kısa ya da kaydın başlangıcından önce başlıyor. Notalar yine de bir MIDI kaydına yapıştırılabilir.</translation>
    </message>
    <message>
        <source>Add Note</source>
        <translation>Nota Ekle</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Kes</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Sil</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Yapıştır</translation>
    </message>
    <message>
        <source>No quantization value has been selected.</source>
        <translation>Niceleme değeri seçilmedi.</translation>
    </message>
    <message>
        <source>You must choose a quantization value by opening the Edit menu and pointing to Quantization Value.</source>
        <translation>Düzen menüsünü açıp Niceleme Değeri'nin üzerine gelerek bir niceleme değeri seçmelisiniz.</translation>
    </message>
    <message>
        <source>Quantize</source>
        <translation>Nicele</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Kayıt</translation>
    </message>
</context>
<context>
    <name>MidiStudio</name>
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
    <message>
        <source>Show Tool Bar</source>
        <translation>Araç Çubuğunu Göster</translation>
    </message>
    <message>
        <source>Hide Tool Bar</source>
        <translation>Araç Çubuğunu Gizle</translation>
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
        <source>Untitled[*]</source>
        <translation>Adsız[*]</translation>
    </message>
    <message>
        <source>Are you sure you want to close this MIDI recording?</source>
        <translation>Bu MIDI kaydını kapatmak istediğinizden emin misiniz?</translation>
    </message>
    <message>
        <source>The recording in this window will be lost.</source>
        <translation>Bu penceredeki kayıt kaybolacak.</translation>
    </message>
    <message>
        <source>MIDI Recording</source>
        <translation>MIDI Kaydı</translation>
    </message>
    <message>
        <source>New Score</source>
        <translation>Yeni Nota</translation>
    </message>
    <message>
        <source>New MIDI Recording</source>
        <translation>Yeni MIDI Kaydı</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Aç...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Kapat</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Çık</translation>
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
        <source>Paste</source>
        <translation>Yapıştır</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Sil</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Tümünü Seç</translation>
    </message>
    <message>
        <source>Select None</source>
        <translation>Seçimi Kaldır</translation>
    </message>
    <message>
        <source>Quantize</source>
        <translation>Nicele</translation>
    </message>
    <message>
        <source>No Quantization</source>
        <translation>Niceleme Yok</translation>
    </message>
    <message>
        <source>4th Note</source>
        <translation>Dörtlük</translation>
    </message>
    <message>
        <source>4th Note Triplet</source>
        <translation>Dörtlük Triole</translation>
    </message>
    <message>
        <source>8th Note</source>
        <translation>Sekizlik</translation>
    </message>
    <message>
        <source>8th Note Triplet</source>
        <translation>Sekizlik Triole</translation>
    </message>
    <message>
        <source>16th Note</source>
        <translation>On Altılık</translation>
    </message>
    <message>
        <source>16th Note Triplet</source>
        <translation>On Altılık Triole</translation>
    </message>
    <message>
        <source>32nd Note</source>
        <translation>Otuz İkilik</translation>
    </message>
    <message>
        <source>32nd Note Triplet</source>
        <translation>Otuz İkilik Triole</translation>
    </message>
    <message>
        <source>64th Note</source>
        <translation>Altmış Dörtlük</translation>
    </message>
    <message>
        <source>Allow Triplets</source>
        <translation>Triolelere İzin Ver</translation>
    </message>
    <message>
        <source>Copy To Grand Staff</source>
        <translation>Çift Porteye Kopyala</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Tercihler</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Kayıt</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Durdur</translation>
    </message>
    <message>
        <source>Jump To Start</source>
        <translation>Başa Git</translation>
    </message>
    <message>
        <source>Jump To End</source>
        <translation>Sona Git</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Sessiz</translation>
    </message>
    <message>
        <source>Metronome</source>
        <translation>Metronom</translation>
    </message>
    <message>
        <source>Online Support</source>
        <translation>Çevrimiçi Destek</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>Güncellemeleri Denetle...</translation>
    </message>
    <message>
        <source>About Kuvo</source>
        <translation>Kuvo Hakkında</translation>
    </message>
    <message>
        <source>Jump to Start</source>
        <translation>Başa Git</translation>
    </message>
    <message>
        <source>Jump to End</source>
        <translation>Sona Git</translation>
    </message>
    <message>
        <source>Tempo</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Tuning</source>
        <translation>Akort</translation>
    </message>
    <message>
        <source>Instrument</source>
        <translation>Çalgı</translation>
    </message>
    <message>
        <source>Time Signature</source>
        <translation>Ölçü Sayısı</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Dosya</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>Dü&amp;zen</translation>
    </message>
    <message>
        <source>Quantization Value</source>
        <translation>Niceleme Değeri</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Görünüm</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Pencere</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Yardım</translation>
    </message>
    <message>
        <source>toolBar</source>
        <translation>araç çubuğu</translation>
    </message>
    <message>
        <source>Bar: %1  Beat: %2</source>
        <translation>Ölçü: %1  Vuruş: %2</translation>
    </message>
</context>
</TS>
