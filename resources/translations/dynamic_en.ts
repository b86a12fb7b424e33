<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>customdata</name>
    <message>
        <source>User Saved Default</source>
        <translation>User Saved Default</translation>
    </message>
    <message>
        <source>System Default</source>
        <translation>System Default</translation>
    </message>
    <message>
        <source>System Default(Uppercase)</source>
        <translation>System Default(Uppercase)</translation>
    </message>
    <message>
        <source>ISO Default</source>
        <translation>ISO Default</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Preset:</translation>
    </message>
    <message>
        <source>1 Char.</source>
        <translation>1 Char.</translation>
    </message>
    <message>
        <source>2 Char.</source>
        <translation>2 Char.</translation>
    </message>
    <message>
        <source>Before noon</source>
        <translation>Before noon</translation>
    </message>
    <message>
        <source>After noon</source>
        <translation>After noon</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>3 Char.</source>
        <translation>3 Char.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>First day of the week:</source>
        <translation>First day of the week:</translation>
    </message>
    <message>
        <source>First week of the year:</source>
        <translation>First week of the year:</translation>
    </message>
    <message>
        <source>Time Range</source>
        <translation>Time Range</translation>
    </message>
    <message>
        <source>Character</source>
        <translation>Character</translation>
    </message>
    <message>
        <source>Custom Date Editor</source>
        <translation>Custom Date Editor</translation>
    </message>
    <message>
        <source>Period/Weekday/Month</source>
        <translation>Period/Weekday/Month</translation>
    </message>
    <message>
        <source>1-Char Hour/Digit Replacement</source>
        <translation>1-Char Hour/Digit Replacement</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Weekday</source>
        <translation>Weekday</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>1 Char Hour</source>
        <translation>1 Char Hour</translation>
    </message>
    <message>
        <source>Digit Replacement</source>
        <translation>Digit Replacement</translation>
    </message>
    <message>
        <source>Enable Date Digit</source>
        <translation>Enable Date Digit</translation>
    </message>
    <message>
        <source>Enable Week Digit</source>
        <translation>Enable Week Digit</translation>
    </message>
    <message>
        <source>Enable Time Digit</source>
        <translation>Enable Time Digit</translation>
    </message>
    <message>
        <source>Save as Default</source>
        <translation>Save as Default</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>This will set all custom date strings to the selected default values.Are you sure you want to continue ?</source>
        <translation>This will set all custom date strings to the selected default values.Are you sure you want to continue ?</translation>
    </message>
    <message>
        <source>This will overwrite the User Saved Default values with all custom date strings you have currently entered.Are you sure you want to continue ?</source>
        <translation>This will overwrite the User Saved Default values with all custom date strings you have currently entered.Are you sure you want to continue ?</translation>
    </message>
    <message>
        <source>The user default could not be written to the file DTusercostum.</source>
        <translation>The user default could not be written to the file DTusercostum.</translation>
    </message>
</context>
</TS>
