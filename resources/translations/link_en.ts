<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>LinkBoxes</name>
    <message>
        <source>Warnning</source>
        <translation>Warnning</translation>
    </message>
</context>
<context>
    <name>TCP_handle</name>
    <message>
        <source>File failed to import-</source>
        <translation>File failed to import-</translation>
    </message>
    <message>
        <source>File failed to open</source>
        <translation>File failed to open</translation>
    </message>
    <message>
        <source>File download failed</source>
        <translation>File download failed</translation>
    </message>
</context>
<context>
    <name>TcpClint</name>
    <message>
        <source>Network dropped  </source>
        <translation>Network dropped  </translation>
    </message>
</context>
</TS>
