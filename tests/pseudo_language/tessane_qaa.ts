<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A language for the tests only, added as data: a program built with this catalogue as well
     speaks it where the user asks for it. Its code, qaa, is of the range ISO 639 keeps for local
     use, which no real language will take. Two messages are enough to see it used; the others
     stay English, and so do Qt's, which has no catalogue of it. -->
<TS version="2.1" language="qaa">
<context>
    <name>tessane::commandLine</name>
    <message>
        <source>Shows this help, and exits.</source>
        <translation>[qaa] Shows this help, and exits.</translation>
    </message>
</context>
<context>
    <name>tessane::startup</name>
    <message>
        <source>cannot open a window: no display could be opened.</source>
        <translation>[qaa] cannot open a window: no display could be opened.</translation>
    </message>
</context>
</TS>
