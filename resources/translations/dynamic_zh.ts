<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>customdata</name>
    <message>
        <source>User Saved Default</source>
        <translation>用户保存的默认值</translation>
    </message>
    <message>
        <source>System Default</source>
        <translation>系统默认</translation>
    </message>
    <message>
        <source>System Default(Uppercase)</source>
        <translation>系统默认（大写）</translation>
    </message>
    <message>
        <source>ISO Default</source>
        <translation>ISO 默认</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>预设：</translation>
    </message>
    <message>
        <source>1 Char.</source>
        <translation>1字符</translation>
    </message>
    <message>
        <source>2 Char.</source>
        <translation>2字符</translation>
    </message>
    <message>
        <source>Before noon</source>
        <translation>上午</translation>
    </message>
    <message>
        <source>After noon</source>
        <translation>下午</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>3 Char.</source>
        <translation>3字符</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>First day of the week:</source>
        <translation>每周第一天：</translation>
    </message>
    <message>
        <source>First week of the year:</source>
        <translation>每年第一周：</translation>
    </message>
    <message>
        <source>Time Range</source>
        <translation>时间范围</translation>
    </message>
    <message>
        <source>Character</source>
        <translation>字符</translation>
    </message>
    <message>
        <source>Custom Date Editor</source>
        <translation>自定义日期编辑器</translation>
    </message>
    <message>
        <source>Period/Weekday/Month</source>
        <translation>时段/星期/月份</translation>
    </message>
    <message>
        <source>1-Char Hour/Digit Replacement</source>
        <translation>单字符小时/数字替换</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>时段</translation>
    </message>
    <message>
        <source>Weekday</source>
        <translation>星期</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>月份</translation>
    </message>
    <message>
        <source>1 Char Hour</source>
        <translation>单字符小时</translation>
    </message>
    <message>
        <source>Digit Replacement</source>
        <translation>数字替换</translation>
    </message>
    <message>
        <source>Enable Date Digit</source>
        <translation>启用日期数字替换</translation>
    </message>
    <message>
        <source>Enable Week Digit</source>
        <translation>启用周数字替换</translation>
    </message>
    <message>
        <source>Enable Time Digit</source>
        <translation>启用时间数字替换</translation>
    </message>
    <message>
        <source>Save as Default</source>
        <translation>保存为默认</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>This will set all custom date strings to the selected default values.Are you sure you want to continue ?</source>
        <translation>这将把所有自定义日期字符串设为所选的默认值。确定要继续吗？</translation>
    </message>
    <message>
        <source>This will overwrite the User Saved Default values with all custom date strings you have currently entered.Are you sure you want to continue ?</source>
        <translation>这将用您当前输入的所有自定义日期字符串覆盖用户保存的默认值。确定要继续吗？</translation>
    </message>
    <message>
        <source>The user default could not be written to the file DTusercostum.</source>
        <translation>无法将用户默认值写入文件 DTusercostum。</translation>
    </message>
</context>
</TS>
