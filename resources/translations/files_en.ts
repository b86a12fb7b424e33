<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>FileOverwrite</name>
    <message>
        <source>Waring</source>
        <translation>Waring</translation>
    </message>
    <message>
        <source>The file exists in the printer, do you want to overwrite it?</source>
        <translation>The file exists in the printer, do you want to overwrite it?</translation>
    </message>
    <message>
        <source>Remember my selection</source>
        <translation>Remember my selection</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>MessageFileFlow</name>
    <message>
        <source>Message can’t be empty</source>
        <translation>Message can’t be empty</translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation>Save failed</translation>
    </message>
    <message>
        <source>File failed</source>
        <translation>File failed</translation>
    </message>
    <message>
        <source>Save changes to the file?</source>
        <translation>Save changes to the file?</translation>
    </message>
</context>
<context>
    <name>newmessage</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>File name:</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>File name can not be empty!</source>
        <translation>File name can not be empty!</translation>
    </message>
    <message>
        <source>File name can not contain \ / : * ? " &lt; &gt; | or end with .bin!</source>
        <translation>File name can not contain \ / : * ? " &lt; &gt; | or end with .bin!</translation>
    </message>
    <message>
        <source>Overwrite previous file?</source>
        <translation>Overwrite previous file?</translation>
    </message>
</context>
</TS>
