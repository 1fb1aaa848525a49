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
        <source>The duration %1 needs a note value that is not a whole note divided by a power of two; it was entered as %2 under a tuplet of %3:%4, which keeps the duration.</source>
        <translation>%1 süresi, bir tam notanın ikinin bir kuvvetine bölümü olmayan bir nota değeri gerektiriyor; %3:%4 çoklemesi altında %2 olarak girildi, süresi korundu.</translation>
    </message>
    <message>
        <source>The duration %1 needs a note value that is not a whole note divided by a power of two; it was entered as %2 under a tuplet of %3:%4 inside the triplet, which keeps the duration.</source>
        <translation>%1 süresi, bir tam notanın ikinin bir kuvvetine bölümü olmayan bir nota değeri gerektiriyor; triole içinde %3:%4 çoklemesi altında %2 olarak girildi, süresi korundu.</translation>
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
