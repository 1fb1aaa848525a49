<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="en_US">
<context>
    <name>NSampler::SorvanelSampler</name>
    <message>
        <source>The audio subsystem could not be started. %1 will not be able to play music.</source>
        <translation>Ses sistemi başlatılamadı. %1 müzik çalamayacak.</translation>
    </message>
    <message>
        <source>Please try selecting a different sound output device in the Preferences window.</source>
        <translation>Lütfen Tercihler penceresinden başka bir ses çıkış aygıtı seçmeyi deneyin.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Devam</translation>
    </message>
    <message>
        <source>Audio initialization error</source>
        <translation>Ses başlatma hatası</translation>
    </message>
</context>
</TS>
