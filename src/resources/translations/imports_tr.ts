<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="en_US">
<context>
    <name>NObjects::NPaper</name>
    <message>
        <source>The STXT file could not be parsed.</source>
        <translation>STXT dosyası okunamadı.</translation>
    </message>
    <message>
        <source>The note value 1/%1 is not a whole note divided by a power of two; it was entered as 1/%2.</source>
        <translation>1/%1 nota değeri, bir tam notanın ikinin bir kuvvetine bölümü değil; 1/%2 olarak girildi.</translation>
    </message>
</context>
<context>
    <name>TimeSignatureDialog</name>
    <message>
        <source>Time Signature</source>
        <translation>Ölçü</translation>
    </message>
    <message>
        <source>Choose a time signature:</source>
        <translation>Bir ölçü seçin:</translation>
    </message>
    <message>
        <source>No Time Signature</source>
        <translation>Ölçü Yok</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Değiştir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>Enter numbers only.</source>
        <translation>Yalnızca sayı girin.</translation>
    </message>
    <message>
        <source>Enter numbers and the plus sign only.</source>
        <translation>Yalnızca sayı ve artı işareti girin.</translation>
    </message>
</context>
</TS>
