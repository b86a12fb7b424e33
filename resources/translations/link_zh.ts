<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>LinkBoxes</name>
    <message>
        <source>Warnning</source>
        <translation>警告</translation>
    </message>
</context>
<context>
    <name>TCP_handle</name>
    <message>
        <source>File failed to import-</source>
        <translation>文件导入失败-</translation>
    </message>
    <message>
        <source>File failed to open</source>
        <translation>文件打开失败</translation>
    </message>
    <message>
        <source>File download failed</source>
        <translation>文件下载失败</translation>
    </message>
</context>
<context>
    <name>TcpClint</name>
    <message>
        <source>Network dropped  </source>
        <translation>网络已断开  </translation>
    </message>
</context>
</TS>
