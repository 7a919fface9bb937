<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>tessane::Form1</name>
    <message>
        <source>corrected radius</source>
        <translation>補正半径</translation>
    </message>
    <message>
        <source>Tessane whole part</source>
        <translation>Tessane の整数部</translation>
    </message>
    <message>
        <source>Tessane minutes</source>
        <translation>Tessane の分</translation>
    </message>
    <message>
        <source>Tessane seconds</source>
        <translation>Tessane の秒</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A result for screen readers: %1 is what it is (&quot;corrected radius&quot;), %2 its value.</extracomment>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>コピー(&amp;C)</translation>
    </message>
</context>
<context>
    <name>tessane::eventStep</name>
    <message>
        <source>Enter a staff reading: a whole number from -32768 to 32767.</source>
        <translation>スタッフの目盛りが入力されていません。-32768 から 32767 までの整数を入力してください。</translation>
    </message>
    <message>
        <source>“%1” is not a whole number. A staff reading is a whole number from -32768 to 32767.</source>
        <extracomment>%1 is the refused text without the spaces around it, cut short where it is long; a control character in it is written as &lt;U+0009&gt; and the like.</extracomment>
        <translation>「%1」は整数ではありません。スタッフの目盛りには -32768 から 32767 までの整数を入力してください。</translation>
    </message>
    <message>
        <source>“%1” is out of range. A staff reading is a whole number from -32768 to 32767.</source>
        <extracomment>%1 is the refused number as typed, without the spaces around it.</extracomment>
        <translation>「%1」は範囲外です。スタッフの目盛りには -32768 から 32767 までの整数を入力してください。</translation>
    </message>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>予期しないエラーが発生しました。</translation>
    </message>
</context>
<context>
    <name>tessane::openApplication</name>
    <message>
        <source>cannot open a window: no display could be opened.</source>
        <translation>ウィンドウを開けません。ディスプレイに接続できませんでした。</translation>
    </message>
    <message>
        <source>Start Tessane from a graphical session, or set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland).</source>
        <translation>デスクトップのセッションから Tessane を起動するか、DISPLAY (X11) または WAYLAND_DISPLAY (Wayland) を設定してください。</translation>
    </message>
</context>
</TS>
