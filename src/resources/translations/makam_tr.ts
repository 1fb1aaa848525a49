<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="en_US">
<context>
    <name>MakamNotation</name>
    <message>
        <source>%1 (%2 commas)</source>
        <translation>%1 (%2 koma)</translation>
    </message>
</context>
<context>
    <name>NObjects::NPaper</name>
    <message>
        <source>Key signature %1</source>
        <translation>Donanım %1</translation>
    </message>
    <message>
        <source>Made from the key signature of an imported score, on 53 commas to the octave.</source>
        <translation>İçe aktarılan bir notanın donanımından, oktavda 53 koma üzerine kuruldu.</translation>
    </message>
</context>
</TS>
