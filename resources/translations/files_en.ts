<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>FileOverwrite</name>
    <message>
        <source>Waring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file exists in the printer, do you want to overwrite it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remember my selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MessageFileFlow</name>
    <message>
        <source>Message can’t be empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save changes to the file?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>newmessage</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File name can not be empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File name can not contain \ / : * ? &quot; &lt; &gt; | or end with .bin!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overwrite previous file?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
