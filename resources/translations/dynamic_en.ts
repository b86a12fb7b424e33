<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>customdata</name>
    <message>
        <source>User Saved Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Default(Uppercase)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ISO Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 Char.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 Char.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Before noon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After noon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3 Char.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First day of the week:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First week of the year:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom Date Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Period/Weekday/Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1-Char Hour/Digit Replacement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weekday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 Char Hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Digit Replacement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Date Digit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Week Digit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Time Digit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will set all custom date strings to the selected default values.Are you sure you want to continue ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will overwrite the User Saved Default values with all custom date strings you have currently entered.Are you sure you want to continue ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user default could not be written to the file DTusercostum.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
