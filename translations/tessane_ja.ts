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
    <message>
        <source>&amp;About Tessane…</source>
        <translation>Tessane について(&amp;A)…</translation>
    </message>
    <message>
        <source>Copy Reading and Re&amp;sults</source>
        <translation>目盛りと結果をコピー(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <source>Copied the reading %1 and its results.</source>
        <extracomment>Said by screen readers once the reading and its results are copied; %1 is the reading.</extracomment>
        <translation>目盛り %1 とその結果をコピーしました。</translation>
    </message>
    <message>
        <source>Corrected radius %1, Tessane value %2.</source>
        <extracomment>The results as a screen reader says them after a click. %1 is the corrected radius, %2 the Tessane value with its marks (&quot;56p 28&apos; 14&quot;&quot;).</extracomment>
        <translation>補正半径 %1、Tessane の値 %2。</translation>
    </message>
    <message>
        <source>Calculates the corrected radius and the Tessane value of the staff reading in the box.</source>
        <translation>ボックスのスタッフの目盛りから補正半径と Tessane の値を計算します。</translation>
    </message>
    <message>
        <source>The staff reading to calculate: a whole number from %1 to %2.</source>
        <extracomment>What the box is for, for screen readers. %1 and %2 are the lowest and the highest staff reading.</extracomment>
        <translation>計算するスタッフの目盛り: %1 から %2 までの整数。</translation>
    </message>
</context>
<context>
    <name>tessane::commandLine</name>
    <message>
        <source>Shows this help, and exits.</source>
        <translation>このヘルプを表示して終了します。</translation>
    </message>
    <message>
        <source>Qt&apos;s own options, such as -platform, -style and -reverse, are taken as well.</source>
        <translation>-platform、-style、-reverse などの Qt 自体のオプションも使用できます。</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>&apos;%1&apos; は予期しない引数です。</translation>
    </message>
    <message>
        <source>(standard input)</source>
        <extracomment>Where a refused line comes from when it is read from standard input.</extracomment>
        <translation>(標準入力)</translation>
    </message>
    <message>
        <source>%1: cannot be read.</source>
        <extracomment>%1 is a file named on the command line.</extracomment>
        <translation>%1: 読み込めません。</translation>
    </message>
    <message>
        <source>Calculates the staff readings in the files, one a line (or a cell between tabs), or in standard input where no file or - is named, and writes a row of results for each to standard output, as the window copies them; each line that is no reading gets a row that says so, and goes to standard error as FILE:LINE: reason. Exits with 1 where a line was refused, 2 where a file could not be read.</source>
        <translation>ファイル (ファイルの指定がないか - のときは標準入力) の目盛りを 1 行に 1 つ (タブ区切りならセルに 1 つ) ずつ計算し、ウィンドウのコピーと同じ形の結果を 1 目盛り 1 行で標準出力に書きます。目盛りでない行にはそう書いた行を出し、標準エラー出力に「ファイル:行: 理由」の形で示します。拒否した行があれば 1、読めないファイルがあれば 2 で終了します。</translation>
    </message>
    <message>
        <source>No standard input to read the readings from: name a file of readings after --table, or give them with &lt;, as in --table &lt; readings.txt.</source>
        <extracomment>&lt; is the shell&apos;s way to hand a file to a program as its standard input.</extracomment>
        <translation>目盛りを読み込む標準入力がありません。--table の後に目盛りのファイルを指定するか、--table &lt; readings.txt のように &lt; で渡してください。</translation>
    </message>
</context>
<context>
    <name>tessane::eventStep</name>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>予期しないエラーが発生しました。</translation>
    </message>
    <message>
        <source>Enter a staff reading: a whole number from %1 to %2.</source>
        <extracomment>%1 and %2 are the lowest and the highest staff reading.</extracomment>
        <translation>スタッフの目盛りが入力されていません。%1 から %2 までの整数を入力してください。</translation>
    </message>
    <message>
        <source>“%1” is not a whole number. A staff reading is a whole number from %2 to %3.</source>
        <extracomment>%1 is the refused text without the spaces around it, cut short where it is long; a character that would not show itself (a control character, a zero-width space, a direction mark, …) is written as &lt;U+0009&gt;, &lt;U+200B&gt; and the like. %2 and %3 are the lowest and the highest staff reading.</extracomment>
        <translation>「%1」は整数ではありません。スタッフの目盛りには %2 から %3 までの整数を入力してください。</translation>
    </message>
    <message>
        <source>“%1” is out of range. A staff reading is a whole number from %2 to %3.</source>
        <extracomment>%1 is the refused number as typed, without the spaces around it. %2 and %3 are the lowest and the highest staff reading.</extracomment>
        <translation>「%1」は範囲外です。スタッフの目盛りには %2 から %3 までの整数を入力してください。</translation>
    </message>
    <message>
        <source>“%1” is several readings. The box takes one, a whole number from %2 to %3; to calculate a column of readings, copy it and choose “%4” (%5).</source>
        <extracomment>%1 is the refused text, cut short, its line breaks and tabs written as &lt;U+000A&gt;, &lt;U+0009&gt; and the like. %2 and %3 are the lowest and the highest staff reading. %4 is the window&apos;s menu entry that calculates them all, %5 its keys.</extracomment>
        <translation>「%1」は複数の目盛りです。ボックスには %2 から %3 までの整数を 1 つだけ入力します。目盛りの列をまとめて計算するには、列をコピーして「%4」(%5) を選んでください。</translation>
    </message>
</context>
<context>
    <name>tessane::fieldBook</name>
    <message>
        <source>Calculate Clipboard Readings as a Ta&amp;ble</source>
        <translation>クリップボードの目盛りを表に計算(&amp;B)</translation>
    </message>
    <message numerus="yes">
        <source>Readings calculated: %n. The table is on the clipboard.</source>
        <extracomment>%n is how many readings were calculated; their rows are now on the clipboard.</extracomment>
        <translation>
            <numerusform>%n 個の目盛りを計算しました。表はクリップボードにあります。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Lines refused: %n. Their rows in the table say why:</source>
        <extracomment>%n is how many lines are no reading; their rows say so in the table, and they follow.</extracomment>
        <translation>
            <numerusform>%n 行を拒否しました。表のその行に理由があります:</numerusform>
        </translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <extracomment>%1 is the line&apos;s number, %2 why it was refused (a sentence that quotes it).</extracomment>
        <translation>%1 行目: %2</translation>
    </message>
    <message numerus="yes">
        <source>… and %n more.</source>
        <extracomment>%n is how many refused lines the message does not list.</extracomment>
        <translation>
            <numerusform>… ほか %n 行。</numerusform>
        </translation>
    </message>
    <message>
        <source>The clipboard holds no readings. Copy a column of staff readings from a sheet, or lines of a text, then choose this again.</source>
        <translation>クリップボードに目盛りがありません。表計算ソフトの列やテキストの行で目盛りをコピーしてから、もう一度選んでください。</translation>
    </message>
</context>
<context>
    <name>tessane::helpBox</name>
    <message>
        <source>Tessane is free software: you can redistribute it and/or modify it under the terms of the GNU General Public License as published by the Free Software Foundation, either version 3 of the License, or (at your option) any later version. It is distributed in the hope that it will be useful, but WITHOUT ANY WARRANTY; without even the implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.</source>
        <translation>Tessane はフリーソフトウェアです。フリーソフトウェア財団が公表した GNU 一般公衆利用許諾書 (GNU General Public License) のバージョン 3、または (任意で) それ以降のバージョンの条件の下で、再頒布や改変ができます。Tessane は有用であることを願って頒布されますが、いかなる保証もありません。商品性や特定の目的への適合性についての暗黙の保証もありません。</translation>
    </message>
    <message>
        <source>The full text of the licence, with those of the libraries and the font that come with Tessane, is in the licenses folder beside this page: %1</source>
        <extracomment>%1 is the folder&apos;s address.</extracomment>
        <translation>許諾書の全文は、Tessane に付属するライブラリとフォントのライセンスとともに、このページと同じ場所の licenses フォルダーにあります: %1</translation>
    </message>
    <message>
        <source>The full text of the licence, with those of the libraries and the font that come with Tessane, is in the licenses folder beside Tessane.exe: %1</source>
        <extracomment>%1 is the folder.</extracomment>
        <translation>許諾書の全文は、Tessane に付属するライブラリとフォントのライセンスとともに、Tessane.exe と同じ場所の licenses フォルダーにあります: %1</translation>
    </message>
    <message>
        <source>The package&apos;s copyright file, %1, gives the licence; its full text is in %2.</source>
        <extracomment>%1 is the package&apos;s copyright file, %2 the licence&apos;s full text.</extracomment>
        <translation>ライセンスはパッケージの著作権ファイル %1 に記載されています。許諾書の全文は %2 にあります。</translation>
    </message>
    <message>
        <source>Tessane calculates the corrected radius and the Tessane value of a staff reading.</source>
        <translation>Tessane は、スタッフの目盛りから補正半径と Tessane の値を計算します。</translation>
    </message>
    <message>
        <source>About Tessane</source>
        <translation>Tessane について</translation>
    </message>
    <message>
        <source>About &amp;Qt</source>
        <translation>Qt について(&amp;Q)</translation>
    </message>
    <message>
        <source>Type the staff reading, a whole number from %1 to %2, into the box under “スタッフの目盛り”, and press “計算”. The corrected radius then shows after “corrected radius =”, and the Tessane value after “Tessane =”, as a whole part, minutes and seconds. Tab moves between the box and the button.</source>
        <extracomment>%1 and %2 are the lowest and the highest staff reading.</extracomment>
        <translation>「スタッフの目盛り」の下の入力欄にスタッフの目盛り (%1 から %2 までの整数) を入力し、「計算」を押してください。「corrected radius =」の後に補正半径が、「Tessane =」の後に Tessane の値が整数部、分、秒で表示されます。Tab キーで入力欄とボタンの間を移動できます。</translation>
    </message>
    <message>
        <source>%1 copies the reading, the corrected radius and the Tessane value as one line, which a spreadsheet takes as a row of three cells; so do the window&apos;s menus (the menu key, Shift+F10 or a right click), and a result&apos;s menu copies that result alone. %3 calculates every reading on the clipboard, such as a column copied from a spreadsheet, and puts their rows back on it as a table. %2 quits.</source>
        <extracomment>%1, %2 and %3 are keys, such as Ctrl+Shift+C, Ctrl+Q and Ctrl+Shift+T.</extracomment>
        <translation>%1 キーで、目盛り、補正半径、Tessane の値を 1 行にまとめてコピーできます。表計算ソフトに貼り付けると 1 行 3 セルになります。ウィンドウのメニュー (メニューキー、Shift+F10、右クリック) からも同じようにコピーでき、結果ごとのメニューではその結果だけをコピーできます。%3 キーで、クリップボードの目盛り (表計算ソフトからコピーした列など) をすべて計算し、その行を表としてクリップボードに戻します。%2 キーで終了します。</translation>
    </message>
    <message>
        <source>%1 copies the reading, the corrected radius and the Tessane value as one line, which a spreadsheet takes as a row of three cells; so do the window&apos;s menus (the menu key, Shift+F10 or a right click), and a result&apos;s menu copies that result alone. %2 calculates every reading on the clipboard, such as a column copied from a spreadsheet, and puts their rows back on it as a table.</source>
        <extracomment>%1 and %2 are keys, such as Ctrl+Shift+C and Ctrl+Shift+T.</extracomment>
        <translation>%1 キーで、目盛り、補正半径、Tessane の値を 1 行にまとめてコピーできます。表計算ソフトに貼り付けると 1 行 3 セルになります。ウィンドウのメニュー (メニューキー、Shift+F10、右クリック) からも同じようにコピーでき、結果ごとのメニューではその結果だけをコピーできます。%2 キーで、クリップボードの目盛り (表計算ソフトからコピーした列など) をすべて計算し、その行を表としてクリップボードに戻します。</translation>
    </message>
</context>
<context>
    <name>tessane::startup</name>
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
