<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="en_US">
<context>
    <name>SorvanelMain</name>
    <message>
        <source>Export XML File</source>
        <translation>XML Dosyası Olarak Dışa Aktar</translation>
    </message>
    <message>
        <source>XML file</source>
        <translation>XML dosyası</translation>
    </message>
    <message>
        <source>The XML file could not be saved.</source>
        <translation>XML dosyası kaydedilemedi.</translation>
    </message>
    <message>
        <source>Export SymbTr File</source>
        <translation>SymbTr Dosyası Olarak Dışa Aktar</translation>
    </message>
    <message>
        <source>SymbTr file</source>
        <translation>SymbTr dosyası</translation>
    </message>
    <message>
        <source>The SymbTr file could not be saved.</source>
        <translation>SymbTr dosyası kaydedilemedi.</translation>
    </message>
    <message>
        <source>This score is not fully compatible with the SymbTr format.</source>
        <translation>Bu nota SymbTr biçimiyle tam olarak uyumlu değil.</translation>
    </message>
    <message>
        <source>The exported score may be missing notes, accidentals or other information.</source>
        <translation>Dışa aktarılan notada bazı sesler, değiştirme işaretleri veya başka bilgiler eksik olabilir.</translation>
    </message>
    <message>
        <source>Export Pirulan Tuning</source>
        <translation>Pirulan Akordu Olarak Dışa Aktar</translation>
    </message>
    <message>
        <source>Pirulan Tuning</source>
        <translation>Pirulan Akordu</translation>
    </message>
    <message>
        <source>The tuning information could not be exported for Pirulan.</source>
        <translation>Akort bilgisi Pirulan için dışa aktarılamadı.</translation>
    </message>
</context>
<context>
    <name>NObjects::kuvoTo3D_class</name>
    <message>
        <source>&apos;%1&apos; Stop reference not found!</source>
        <translation>&apos;%1&apos; bitiş başvurusu bulunamadı!</translation>
    </message>
    <message>
        <source>Note values too fine for whole divisions; durations rounded.</source>
        <translation>Nota değerleri tam bölümlere sığmayacak kadar küçük; süreler yuvarlandı.</translation>
    </message>
</context>
<context>
    <name>NObjects::kuvoToMxml_class</name>
    <message>
        <source>No last node found to close! (Elements update)</source>
        <translation>Kapatılacak son düğüm bulunamadı! (Öğe güncellemesi)</translation>
    </message>
</context>
</TS>
