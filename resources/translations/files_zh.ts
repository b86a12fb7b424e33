<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>FileOverwrite</name>
    <message>
        <source>Waring</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The file exists in the printer, do you want to overwrite it?</source>
        <translation>打印机中已存在该文件，是否覆盖？</translation>
    </message>
    <message>
        <source>Remember my selection</source>
        <translation>记住我的选择</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>MessageFileFlow</name>
    <message>
        <source>Message can’t be empty</source>
        <translation>信息不能为空</translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation>保存失败</translation>
    </message>
    <message>
        <source>File failed</source>
        <translation>文件错误</translation>
    </message>
    <message>
        <source>Save changes to the file?</source>
        <translation>是否保存对文件的更改？</translation>
    </message>
</context>
<context>
    <name>newmessage</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>File name:</source>
        <translation>文件名：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>File name can not be empty!</source>
        <translation>文件名不能为空！</translation>
    </message>
    <message>
        <source>File name can not contain \ / : * ? " &lt; &gt; | or end with .bin!</source>
        <translation>文件名不能包含 \ / : * ? " &lt; &gt; | 或以 .bin 结尾！</translation>
    </message>
    <message>
        <source>Overwrite previous file?</source>
        <translation>是否覆盖原文件？</translation>
    </message>
</context>
</TS>
