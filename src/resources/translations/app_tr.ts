<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="en_US">
<context>
    <name>AboutSorvanel</name>
    <message>
        <source>Design &amp; Development</source>
        <translation>Tasarım ve Geliştirme</translation>
    </message>
    <message>
        <source>Web Design</source>
        <translation>Web Tasarımı</translation>
    </message>
    <message>
        <source>System Analysis</source>
        <translation>Sistem Analizi</translation>
    </message>
    <message>
        <source>Content &amp; Testing</source>
        <translation>İçerik ve Test</translation>
    </message>
    <message>
        <source>Instrument Samples</source>
        <translation>Çalgı Örnekleri</translation>
    </message>
    <message>
        <source>Recorded by</source>
        <translation>Kaydeden</translation>
    </message>
    <message>
        <source>Third Parties</source>
        <translation>Üçüncü Taraflar</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Sürüm</translation>
    </message>
    <message>
        <source>The Kuvo developers</source>
        <translation>Kuvo geliştiricileri</translation>
    </message>
    <message>
        <source>Made from the Fluid R3 General MIDI SoundFont by Frank Wen and contributors (MIT License), played with FluidSynth.</source>
        <translation>Frank Wen ve katkıda bulunanların Fluid R3 General MIDI SoundFont'undan (MIT Lisansı) FluidSynth ile çalınarak yapıldı.</translation>
    </message>
    <message>
        <source>Microtonal score editor by Quarnex</source>
        <translation>Mikrotonal nota programı, Quarnex</translation>
    </message>
    <message>
        <source>Qt %1, The Qt Company Ltd. and contributors, under the GNU Lesser General Public License version 3.

RtAudio, Gary P. Scavone, under the RtAudio licence (MIT style).

RtMidi, Gary P. Scavone, under the RtMidi licence (MIT style).

Bravura music font, Steinberg Media Technologies GmbH, under the SIL Open Font License 1.1.

Liberation fonts, under the SIL Open Font License 1.1.</source>
        <translation>Qt %1, The Qt Company Ltd. ve katkıda bulunanlar, GNU Lesser General Public License sürüm 3 lisansıyla.

RtAudio, Gary P. Scavone, RtAudio lisansıyla (MIT türü).

RtMidi, Gary P. Scavone, RtMidi lisansıyla (MIT türü).

Bravura nota yazı tipi, Steinberg Media Technologies GmbH, SIL Open Font License 1.1 lisansıyla.

Liberation yazı tipleri, SIL Open Font License 1.1 lisansıyla.</translation>
    </message>
</context>
<context>
    <name>NObjects::NPaper</name>
    <message>
        <source>The file could not be opened.</source>
        <translation>Dosya açılamadı.</translation>
    </message>
    <message>
        <source>This version cannot read %1 files yet.</source>
        <translation>Bu sürüm %1 dosyalarını henüz okuyamıyor.</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>The stored preferences for %1 have been discarded because of a potential compatibility issue.</source>
        <translation>%1 için saklanan tercihler, olası bir uyumluluk sorunu nedeniyle silindi.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>en</source>
        <translation>tr</translation>
    </message>
    <message>
        <source>Please check your Internet connection and try again.</source>
        <translation>Lütfen İnternet bağlantınızı denetleyip yeniden deneyin.</translation>
    </message>
</context>
<context>
    <name>Splash</name>
    <message>
        <source>Kuvo</source>
        <translation>Kuvo</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Sürüm: %1</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Sürüm</translation>
    </message>
</context>
</TS>
