<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A language for the tests only, added as data: a program built with this catalogue as well
     speaks it where the user asks for it, with Qt's own German beside it. Two messages are
     enough to see it used; the others stay English. -->
<TS version="2.1" language="de">
<context>
    <name>tessane::commandLine</name>
    <message>
        <source>Shows this help, and exits.</source>
        <translation>[de] Shows this help, and exits.</translation>
    </message>
</context>
<context>
    <name>tessane::openApplication</name>
    <message>
        <source>cannot open a window: no display could be opened.</source>
        <translation>[de] cannot open a window: no display could be opened.</translation>
    </message>
</context>
</TS>
