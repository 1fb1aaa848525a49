<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="en_US">
<context>
    <name>MidiExportDialog</name>
    <message>
        <source>Export MIDI File</source>
        <translation>MIDI Dosyası Olarak Dışa Aktar</translation>
    </message>
    <message>
        <source>How do you want to export your score to MIDI?</source>
        <translation>Notanızı MIDI olarak nasıl dışa aktarmak istiyorsunuz?</translation>
    </message>
    <message>
        <source>Shared Multi-channel (Recommended)</source>
        <translation>Paylaşımlı Çok Kanallı (Önerilen)</translation>
    </message>
    <message>
        <source>Combined Multi-channel</source>
        <translation>Birleşik Çok Kanallı</translation>
    </message>
    <message>
        <source>Isolated Multi-channel</source>
        <translation>Ayrık Çok Kanallı</translation>
    </message>
    <message>
        <source>Single Channel</source>
        <translation>Tek Kanallı</translation>
    </message>
    <message>
        <source>Pitch Bend Range:</source>
        <translation>Perde Bükme Aralığı:</translation>
    </message>
    <message>
        <source>±</source>
        <translation>±</translation>
    </message>
    <message>
        <source> cents</source>
        <translation> sent</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Dışa Aktar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>Distributes all the notes in the score among 16 MIDI tracks, with each track mapped to a MIDI channel. If there are more than 16 simultaneous notes in the score, some notes may be detuned.</source>
        <translation>Notadaki bütün sesleri 16 MIDI izine dağıtır; her iz bir MIDI kanalına karşılık gelir. Notada aynı anda 16'dan fazla ses varsa bazı seslerin perdesi kayabilir.</translation>
    </message>
    <message>
        <source>This mode is recommended for most MIDI hardware and audio software when exporting microtonal scores.</source>
        <translation>Mikrotonal notaları dışa aktarırken çoğu MIDI donanımı ve ses yazılımı için bu kip önerilir.</translation>
    </message>
    <message>
        <source>Distributes all the notes in the score among 16 MIDI channels, all combined into a single MIDI track. If there are more than 16 simultaneous notes in the score, some notes may be detuned.</source>
        <translation>Notadaki bütün sesleri 16 MIDI kanalına dağıtır; kanalların hepsi tek bir MIDI izinde birleşir. Notada aynı anda 16'dan fazla ses varsa bazı seslerin perdesi kayabilir.</translation>
    </message>
    <message>
        <source>Uses up to 16 MIDI channels for each staff in the score, with each staff in a separate MIDI track. If there are more than 16 simultaneous notes in a staff, some notes may be detuned.</source>
        <translation>Notadaki her porte için 16'ya kadar MIDI kanalı kullanır; her porte ayrı bir MIDI izindedir. Bir portede aynı anda 16'dan fazla ses varsa bazı seslerin perdesi kayabilir.</translation>
    </message>
    <message>
        <source>Groups staves with the same instrument into a single channel, with each staff in a separate MIDI track. This may insert Pitch Bend messages while other notes are playing in the same channel.</source>
        <translation>Aynı çalgının portelerini tek bir kanalda toplar; her porte ayrı bir MIDI izindedir. Bu, aynı kanalda başka sesler çalarken Perde Bükme iletileri ekleyebilir.</translation>
    </message>
    <message>
        <source>This mode may not be compatible with scores using non-12-TET tunings.</source>
        <translation>Bu kip, 12 eşit aralıklı olmayan akortları kullanan notalarla uyumlu olmayabilir.</translation>
    </message>
</context>
<context>
    <name>SorvanelMain</name>
    <message>
        <source>MIDI file</source>
        <translation>MIDI dosyası</translation>
    </message>
    <message>
        <source>The MIDI file could not be saved.</source>
        <translation>MIDI dosyası kaydedilemedi.</translation>
    </message>
</context>
</TS>
