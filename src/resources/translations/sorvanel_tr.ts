<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="en_US">
<context>
    <name>NPaper</name>
    <message>
        <source>Natural</source>
        <translation>Natürel</translation>
    </message>
</context>
</TS>
