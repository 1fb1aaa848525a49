<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>time.beat_type or time.beats node is empty. Set to default 4</source>
        <translation>time.beat_type veya time.beats düğümü boş. Varsayılan 4 olarak ayarlandı</translation>
    </message>
    <message>
        <source>Last note not found!</source>
        <translation>Son nota bulunamadı!</translation>
    </message>
    <message>
        <source>xml File opening...</source>
        <translation>xml Dosyası açılıyor...</translation>
    </message>
    <message>
        <source>The score holds no music: its &quot;score-partwise&quot; element has no part with measures.</source>
        <translation>Notada müzik yok: &quot;score-partwise&quot; öğesinde ölçüleri olan bir partisyon yok.</translation>
    </message>
    <message>
        <source>Could not open xml file. The file may not be valid.</source>
        <translation>xml dosyası açılamadı. Dosya geçersiz olabilir.</translation>
    </message>
    <message>
        <source>The file&apos;s root element is &quot;%1&quot;; a MusicXML score that can be opened has &quot;score-partwise&quot;.</source>
        <translation>Dosyanın kök öğesi &quot;%1&quot;; açılabilen bir MusicXML notasının kök öğesi &quot;score-partwise&quot; olur.</translation>
    </message>
    <message>
        <source>Instrument not found. Instrument selected as piano.</source>
        <translation>Çalgı bulunamadı. Çalgı olarak piyano seçildi.</translation>
    </message>
    <message>
        <source>accidental id not defined</source>
        <translation>arıza kimliği tanımlı değil</translation>
    </message>
    <message>
        <source>undefined dynamic</source>
        <translation>tanımsız nüans</translation>
    </message>
    <message>
        <source>undefined wedge</source>
        <translation>tanımsız çatal</translation>
    </message>
    <message>
        <source>undefined ornament</source>
        <translation>tanımsız süsleme</translation>
    </message>
    <message>
        <source>undefined placement/location</source>
        <translation>tanımsız yerleşim/konum</translation>
    </message>
    <message>
        <source>undefined articulation</source>
        <translation>tanımsız artikülasyon</translation>
    </message>
    <message>
        <source>undefined fermata</source>
        <translation>tanımsız fermata</translation>
    </message>
    <message>
        <source>undefined arpeggiate</source>
        <translation>tanımsız arpej</translation>
    </message>
    <message>
        <source>Tuning not found!</source>
        <translation>Akort bulunamadı!</translation>
    </message>
</context>
<context>
    <name>NObjects::NPaper</name>
    <message>
        <source>Invalid Layout</source>
        <translation>Geçersiz Sayfa Düzeni</translation>
    </message>
    <message>
        <source>Invalid start bar line type!</source>
        <translation>Geçersiz başlangıç ölçü çizgisi türü!</translation>
    </message>
    <message>
        <source>Invalid end bar line type!</source>
        <translation>Geçersiz bitiş ölçü çizgisi türü!</translation>
    </message>
    <message>
        <source>Invalid ending number!</source>
        <translation>Geçersiz son numarası!</translation>
    </message>
    <message>
        <source>Tuning not found and set to default. (fifths = 0)</source>
        <translation>Akort bulunamadı, varsayılan kullanıldı. (fifths = 0)</translation>
    </message>
    <message>
        <source>Tuning id not found! Tuning name:</source>
        <translation>Akort kimliği bulunamadı! Akort adı:</translation>
    </message>
    <message>
        <source>Tuning index not found! Tuning id:</source>
        <translation>Akort sırası bulunamadı! Akort kimliği:</translation>
    </message>
    <message>
        <source>Invalid ClefType</source>
        <translation>Geçersiz anahtar türü</translation>
    </message>
    <message>
        <source>Imported key signature %1</source>
        <translation>Alınan donanım %1</translation>
    </message>
    <message>
        <source>Invalid symbol type</source>
        <translation>Geçersiz işaret türü</translation>
    </message>
    <message>
        <source>Invalid articulation location</source>
        <translation>Geçersiz artikülasyon konumu</translation>
    </message>
    <message>
        <source>Invalid bar symbol location</source>
        <translation>Geçersiz ölçü işareti konumu</translation>
    </message>
    <message>
        <source>Invalid bar symbol type</source>
        <translation>Geçersiz ölçü işareti türü</translation>
    </message>
    <message>
        <source>Start reference shouldn't be here! (wedge)</source>
        <translation>Başlangıç başvurusu burada olmamalı! (çatal)</translation>
    </message>
    <message>
        <source>End reference not found! (wedge)</source>
        <translation>Bitiş başvurusu bulunamadı! (çatal)</translation>
    </message>
    <message>
        <source>A slur that ends in another voice than it starts in was left out.</source>
        <translation>Başladığı sesten başka bir seste biten bağ alınmadı.</translation>
    </message>
    <message>
        <source>Start reference shouldn't be here! (slur)</source>
        <translation>Başlangıç başvurusu burada olmamalı! (bağ)</translation>
    </message>
    <message>
        <source>End reference not found! (slur)</source>
        <translation>Bitiş başvurusu bulunamadı! (bağ)</translation>
    </message>
    <message>
        <source>warning in exception_control_in_beams!</source>
        <translation>exception_control_in_beams uyarısı!</translation>
    </message>
</context>
<context>
    <name>NObjects::kuvoTo3D_class</name>
    <message>
        <source>Accidental uuid not found</source>
        <translation>Arıza kimliği bulunamadı</translation>
    </message>
    <message>
        <source>Undefined dynamic</source>
        <translation>Tanımsız nüans</translation>
    </message>
    <message>
        <source>Undefined wedge</source>
        <translation>Tanımsız çatal</translation>
    </message>
    <message>
        <source>Undefined symbol</source>
        <translation>Tanımsız işaret</translation>
    </message>
    <message>
        <source>Invalid location</source>
        <translation>Geçersiz konum</translation>
    </message>
</context>
<context>
    <name>MusicXmlFile</name>
    <message>
        <source>The file is not a compressed MusicXML file.</source>
        <translation>Dosya sıkıştırılmış bir MusicXML dosyası değil.</translation>
    </message>
    <message>
        <source>The compressed file holds too many files.</source>
        <translation>Sıkıştırılmış dosya çok fazla dosya içeriyor.</translation>
    </message>
    <message>
        <source>The compressed file holds no MusicXML score.</source>
        <translation>Sıkıştırılmış dosyada MusicXML notası yok.</translation>
    </message>
    <message>
        <source>The score inside the compressed file is damaged.</source>
        <translation>Sıkıştırılmış dosyadaki nota bozuk.</translation>
    </message>
</context>
</TS>
