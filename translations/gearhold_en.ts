<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>AmmoRules</name>
    <message>
        <source>%1残弾：%2</source>
        <translation>%1 rounds left: %2</translation>
    </message>
</context>
<context>
    <name>Autosave</name>
    <message>
        <source>盤面を自動保存できませんでした。
%1
理由：%2
このメッセージは一度だけ表示します。盤面は「盤面保存」で保存して下さい。</source>
        <translation>The board could not be saved automatically.
%1
Reason: %2
This message is shown only once. Save the board with &quot;Save board&quot;.</translation>
    </message>
    <message>
        <source>自動保存</source>
        <translation>Autosave</translation>
    </message>
    <message>
        <source>このフォルダの自動保存ファイル（%1）は、同時に動いている別のプログラムが使っています。
このプログラムの盤面は %2 に自動保存します。</source>
        <translation>The autosave file of this folder (%1) is in use by another copy of the program running now.
This copy saves its board automatically to %2.</translation>
    </message>
</context>
<context>
    <name>BoardHistory</name>
    <message>
        <source>元に戻す：%1</source>
        <translation>Undo: %1</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>やり直し：%1</source>
        <translation>Redo: %1</translation>
    </message>
    <message>
        <source>やり直し</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>取り消し：%1</source>
        <translation>Undone: %1</translation>
    </message>
</context>
<context>
    <name>BoardLogFormat</name>
    <message>
        <source>駒番号</source>
        <translation>piece number</translation>
    </message>
    <message>
        <source>駒の位置（上）</source>
        <translation>piece position (top)</translation>
    </message>
    <message>
        <source>駒の位置（左）</source>
        <translation>piece position (left)</translation>
    </message>
    <message>
        <source>向きマーカーの位置（上）</source>
        <translation>facing marker position (top)</translation>
    </message>
    <message>
        <source>向きマーカーの位置（左）</source>
        <translation>facing marker position (left)</translation>
    </message>
    <message>
        <source>捻りマーカーの位置（上）</source>
        <translation>twist marker position (top)</translation>
    </message>
    <message>
        <source>捻りマーカーの位置（左）</source>
        <translation>twist marker position (left)</translation>
    </message>
    <message>
        <source>駒名</source>
        <translation>piece name</translation>
    </message>
    <message>
        <source>駒のマーク</source>
        <translation>piece mark</translation>
    </message>
    <message>
        <source>駒の色</source>
        <translation>piece colour</translation>
    </message>
    <message>
        <source>機体ID</source>
        <translation>unit ID</translation>
    </message>
    <message>
        <source>機体名</source>
        <translation>unit name</translation>
    </message>
    <message>
        <source>重量</source>
        <translation>weight</translation>
    </message>
    <message>
        <source>放熱器数</source>
        <translation>heat sinks</translation>
    </message>
    <message>
        <source>移動力（歩行）</source>
        <translation>movement (walking)</translation>
    </message>
    <message>
        <source>移動力（走行）</source>
        <translation>movement (running)</translation>
    </message>
    <message>
        <source>移動力（跳躍）</source>
        <translation>movement (jumping)</translation>
    </message>
    <message>
        <source>弾薬数</source>
        <translation>ammunition slots</translation>
    </message>
    <message>
        <source>装甲値（%1）</source>
        <translation>armour (%1)</translation>
    </message>
    <message>
        <source>中枢値（%1）</source>
        <translation>structure (%1)</translation>
    </message>
    <message>
        <source>最大装甲値（%1）</source>
        <translation>maximum armour (%1)</translation>
    </message>
    <message>
        <source>最大中枢値（%1）</source>
        <translation>maximum structure (%1)</translation>
    </message>
    <message>
        <source>弾薬%1の残弾数</source>
        <translation>rounds of ammunition %1</translation>
    </message>
    <message>
        <source>弾薬%1の名前</source>
        <translation>name of ammunition %1</translation>
    </message>
    <message>
        <source>装備%1のコード</source>
        <translation>code of equipment %1</translation>
    </message>
    <message>
        <source>装備%1の量</source>
        <translation>amount of equipment %1</translation>
    </message>
    <message>
        <source>装備%1の部位</source>
        <translation>location of equipment %1</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>status</translation>
    </message>
    <message>
        <source>盤面ログファイルの%1行目の第%2項目「%3」が数値ではありません（「%4」）。</source>
        <translation>Field %2 &quot;%3&quot; on line %1 of the board log file is not a number (&quot;%4&quot;).</translation>
    </message>
    <message>
        <source>盤面ログファイルの%1行目の第%2項目「%3」が範囲外です（「%4」、%5～%6）。</source>
        <translation>Field %2 &quot;%3&quot; on line %1 of the board log file is out of range (&quot;%4&quot;, %5 to %6).</translation>
    </message>
    <message>
        <source>マップファイル名に改行が含まれているため、盤面を保存できません。</source>
        <translation>The board cannot be saved: the map file name contains a line break.</translation>
    </message>
    <message>
        <source>駒%1の%2「%3」にカンマまたは改行が含まれているため、盤面を保存できません。変更してから保存して下さい。</source>
        <translation>The board cannot be saved: the %2 &quot;%3&quot; of piece %1 contains a comma or a line break. Change it, then save.</translation>
    </message>
    <message>
        <source>ターン数</source>
        <translation>turn</translation>
    </message>
    <message>
        <source>盤面ログファイルの%1行目は項目が足りません：第%2項目「%3」がありません。</source>
        <translation>Line %1 of the board log file is missing fields: field %2 &quot;%3&quot; is not there.</translation>
    </message>
</context>
<context>
    <name>BoardLogMessage</name>
    <message>
        <source>盤面ログファイル選択</source>
        <translation>Choose a board log file</translation>
    </message>
</context>
<context>
    <name>BoardPicture</name>
    <message>
        <source>JPEG画像の縦横は %1 画素までです。この画像は %2 です。
PNGで保存するか、倍率を下げてください。</source>
        <translation>A JPEG picture may be at most %1 pixels wide and high; this one is %2.
Save it as PNG, or lower the scale.</translation>
    </message>
    <message>
        <source>画像が大きすぎて作れません。
(%1、作成中に %2 を使います。この環境で使えるのは %3 までです)</source>
        <translation>The picture is too large to make.
(%1; making it takes %2, and this machine allows up to %3)</translation>
    </message>
    <message>
        <source>盤面を画像で保存</source>
        <translation>Save board as picture</translation>
    </message>
    <message>
        <source>PNG画像(*.png)|*.png</source>
        <translation>PNG pictures (*.png)|*.png</translation>
    </message>
    <message>
        <source>JPEG画像(*.jpg)|*.jpg</source>
        <translation>JPEG pictures (*.jpg)|*.jpg</translation>
    </message>
    <message>
        <source>画像にするマップがありません。先にマップを選択してください。</source>
        <translation>There is no map to make a picture of. Choose a map first.</translation>
    </message>
    <message>
        <source>マップを読み込んでいます。読み込みが終わってから保存してください。</source>
        <translation>The map is still loading. Save once it has loaded.</translation>
    </message>
    <message>
        <source>盤面の画像を作成しています…</source>
        <translation>Making the board picture…</translation>
    </message>
    <message>
        <source>%1 × %2 画素</source>
        <translation>%1 × %2 pixels</translation>
    </message>
    <message>
        <source>画像を %1 以下に収められません。品質を最も下げても %2 になります。
上限を上げるか、倍率や範囲を小さくしてください。</source>
        <translation>The picture cannot be kept under %1: at the lowest quality it is still %2.
Raise the limit, or make the scale or the area smaller.</translation>
    </message>
    <message>
        <source>画像ファイルを書き込めません。
%1
(%2)</source>
        <translation>Cannot write the picture file.
%1
(%2)</translation>
    </message>
</context>
<context>
    <name>BoardSteps</name>
    <message>
        <source>%1の配置</source>
        <translation>Place %1</translation>
    </message>
    <message>
        <source>%1を配置</source>
        <translation>%1 placed</translation>
    </message>
    <message>
        <source>%1を%2に配置</source>
        <translation>%1 placed at %2</translation>
    </message>
    <message numerus="yes">
        <source>%1を%2から%3へ（%nヘクス）</source>
        <translation>
            <numerusform>%1 moved from %2 to %3 (%n hex)</numerusform>
            <numerusform>%1 moved from %2 to %3 (%n hexes)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1の向き</source>
        <translation>Facing of %1</translation>
    </message>
    <message>
        <source>%1の向きを%2へ</source>
        <translation>%1 faces %2</translation>
    </message>
    <message>
        <source>%1の捻り</source>
        <translation>Twist of %1</translation>
    </message>
    <message>
        <source>%1の捻りを%2へ</source>
        <translation>%1 twists to %2</translation>
    </message>
    <message>
        <source>%1の片付け</source>
        <translation>Remove %1</translation>
    </message>
    <message>
        <source>%1を片付け</source>
        <translation>%1 removed</translation>
    </message>
    <message>
        <source>全駒片付け</source>
        <translation>Clear all pieces</translation>
    </message>
    <message>
        <source>捻り消去</source>
        <translation>Clear twists</translation>
    </message>
    <message>
        <source>捻りのマーカーを全て消去</source>
        <translation>All twist markers cleared</translation>
    </message>
    <message>
        <source>向き消去</source>
        <translation>Clear facings</translation>
    </message>
    <message>
        <source>向きのマーカーを全て消去</source>
        <translation>All facing markers cleared</translation>
    </message>
    <message>
        <source>%1の名前変更</source>
        <translation>Rename %1</translation>
    </message>
    <message>
        <source>%1：名前 %2、マーク %3、色 %4</source>
        <translation>%1: name %2, mark %3, colour %4</translation>
    </message>
    <message>
        <source>ターン</source>
        <translation>Turn</translation>
    </message>
    <message>
        <source>ターンを%1へ</source>
        <translation>Turn to %1</translation>
    </message>
    <message>
        <source>熱状態</source>
        <translation>Heat</translation>
    </message>
    <message numerus="yes">
        <source>熱状態 %n点</source>
        <translation>
            <numerusform>Heat %n point</numerusform>
            <numerusform>Heat %n points</numerusform>
        </translation>
    </message>
    <message>
        <source>マップ選択</source>
        <translation>Select map</translation>
    </message>
    <message>
        <source>マップ選択：%1</source>
        <translation>Map selected: %1</translation>
    </message>
    <message>
        <source>盤面再現</source>
        <translation>Restore board</translation>
    </message>
    <message>
        <source>盤面再現：%1</source>
        <translation>Board restored: %1</translation>
    </message>
    <message>
        <source>%1の機体登録</source>
        <translation>Register a unit for %1</translation>
    </message>
    <message>
        <source>%1：機体登録 %2</source>
        <translation>%1: registered %2</translation>
    </message>
    <message>
        <source>%1の登録削除</source>
        <translation>Delete the registration of %1</translation>
    </message>
    <message>
        <source>%1：登録削除</source>
        <translation>%1: registration deleted</translation>
    </message>
    <message>
        <source>%1の損害適用</source>
        <translation>Apply damage to %1</translation>
    </message>
    <message numerus="yes">
        <source>%1：%2 %n点を%3へ（%4）</source>
        <translation>
            <numerusform>%1: %2, %n point to %3 (%4)</numerusform>
            <numerusform>%1: %2, %n points to %3 (%4)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1の弾薬消費</source>
        <translation>Use ammunition of %1</translation>
    </message>
    <message>
        <source>%1：%2 残弾 %3</source>
        <translation>%1: %2, %3 rounds left</translation>
    </message>
    <message>
        <source>%1のダメージ修正</source>
        <translation>Correct damage of %1</translation>
    </message>
    <message numerus="yes">
        <source>%1：ダメージ修正 %n点を%2へ（%3）</source>
        <translation>
            <numerusform>%1: damage corrected by %n point at %2 (%3)</numerusform>
            <numerusform>%1: damage corrected by %n points at %2 (%3)</numerusform>
        </translation>
    </message>
    <message>
        <source>ダメージ</source>
        <translation>Damage</translation>
    </message>
    <message>
        <source>%1中枢 %2→%3</source>
        <translation>%1 structure %2→%3</translation>
    </message>
    <message>
        <source>%1装甲 %2→%3</source>
        <translation>%1 armour %2→%3</translation>
    </message>
    <message>
        <source>状態 %1→%2</source>
        <translation>status %1→%2</translation>
    </message>
    <message>
        <source>変化なし</source>
        <translation>no change</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>Catalog</name>
    <message>
        <source>名前</source>
        <translation>name</translation>
    </message>
    <message>
        <source>重量</source>
        <translation>weight</translation>
    </message>
    <message>
        <source>歩行MP</source>
        <translation>walking MP</translation>
    </message>
    <message>
        <source>走行MP</source>
        <translation>running MP</translation>
    </message>
    <message>
        <source>ジャンプMP</source>
        <translation>jumping MP</translation>
    </message>
    <message>
        <source>放熱器</source>
        <translation>heat sinks</translation>
    </message>
    <message>
        <source>中枢（%1）</source>
        <translation>structure (%1)</translation>
    </message>
    <message>
        <source>装甲（%1）</source>
        <translation>armour (%1)</translation>
    </message>
    <message>
        <source>装備%1のコード</source>
        <translation>code of equipment %1</translation>
    </message>
    <message>
        <source>装備%1の量</source>
        <translation>amount of equipment %1</translation>
    </message>
    <message>
        <source>装備%1の部位</source>
        <translation>location of equipment %1</translation>
    </message>
    <message>
        <source>項目がありません。</source>
        <translation>The field is missing.</translation>
    </message>
    <message>
        <source>数値ではありません（「%1」）。</source>
        <translation>Not a number (&quot;%1&quot;).</translation>
    </message>
    <message>
        <source>-32768～32767 の範囲を超えています（「%1」）。</source>
        <translation>Outside the range -32768 to 32767 (&quot;%1&quot;).</translation>
    </message>
    <message>
        <source>機体データファイル「%1」は大きすぎるため読み込めません。
読み込めるのは %2 までです。</source>
        <translation>The unit catalogue &quot;%1&quot; is too large to read.
At most %2 can be read.</translation>
    </message>
    <message>
        <source>機体データファイル「%1」を読み込めませんでした。
%2</source>
        <translation>The unit catalogue &quot;%1&quot; could not be read.
%2</translation>
    </message>
    <message>
        <source>行が空です。</source>
        <translation>The line is empty.</translation>
    </message>
    <message>
        <source>装備は30個までです。</source>
        <translation>At most 30 pieces of equipment.</translation>
    </message>
    <message>
        <source>「-」でも数値でもありません（「%1」）。</source>
        <translation>Neither &quot;-&quot; nor a number (&quot;%1&quot;).</translation>
    </message>
    <message>
        <source>量のある装備（「-」以外）は11個までです。</source>
        <translation>At most 11 pieces of equipment with an amount (other than &quot;-&quot;).</translation>
    </message>
</context>
<context>
    <name>CodeTables</name>
    <message>
        <source>頭部</source>
        <translation>Head</translation>
    </message>
    <message>
        <source>胴中央</source>
        <translation>Centre torso</translation>
    </message>
    <message>
        <source>胴中央背面</source>
        <translation>Centre torso (rear)</translation>
    </message>
    <message>
        <source>右胴</source>
        <translation>Right torso</translation>
    </message>
    <message>
        <source>右胴背面</source>
        <translation>Right torso (rear)</translation>
    </message>
    <message>
        <source>左胴</source>
        <translation>Left torso</translation>
    </message>
    <message>
        <source>左胴背面</source>
        <translation>Left torso (rear)</translation>
    </message>
    <message>
        <source>右腕</source>
        <translation>Right arm</translation>
    </message>
    <message>
        <source>左腕</source>
        <translation>Left arm</translation>
    </message>
    <message>
        <source>右脚</source>
        <translation>Right leg</translation>
    </message>
    <message>
        <source>左脚</source>
        <translation>Left leg</translation>
    </message>
    <message>
        <source>MG</source>
        <translation>MG</translation>
    </message>
    <message>
        <source>SL</source>
        <translation>SL</translation>
    </message>
    <message>
        <source>ML</source>
        <translation>ML</translation>
    </message>
    <message>
        <source>LL</source>
        <translation>LL</translation>
    </message>
    <message>
        <source>PPC</source>
        <translation>PPC</translation>
    </message>
    <message>
        <source>AC2</source>
        <translation>AC2</translation>
    </message>
    <message>
        <source>AC5</source>
        <translation>AC5</translation>
    </message>
    <message>
        <source>AC10</source>
        <translation>AC10</translation>
    </message>
    <message>
        <source>AC20</source>
        <translation>AC20</translation>
    </message>
    <message>
        <source>Flamer</source>
        <translation>Flamer</translation>
    </message>
    <message>
        <source>LRM5</source>
        <translation>LRM5</translation>
    </message>
    <message>
        <source>LRM10</source>
        <translation>LRM10</translation>
    </message>
    <message>
        <source>LRM15</source>
        <translation>LRM15</translation>
    </message>
    <message>
        <source>LRM20</source>
        <translation>LRM20</translation>
    </message>
    <message>
        <source>SRM2</source>
        <translation>SRM2</translation>
    </message>
    <message>
        <source>SRM4</source>
        <translation>SRM4</translation>
    </message>
    <message>
        <source>SRM6</source>
        <translation>SRM6</translation>
    </message>
    <message>
        <source>Ammo(MG)</source>
        <translation>Ammo(MG)</translation>
    </message>
    <message>
        <source>Ammo(AC2)</source>
        <translation>Ammo(AC2)</translation>
    </message>
    <message>
        <source>Ammo(AC5)</source>
        <translation>Ammo(AC5)</translation>
    </message>
    <message>
        <source>Ammo(AC10)</source>
        <translation>Ammo(AC10)</translation>
    </message>
    <message>
        <source>Ammo(AC20)</source>
        <translation>Ammo(AC20)</translation>
    </message>
    <message>
        <source>Ammo(LRM5)</source>
        <translation>Ammo(LRM5)</translation>
    </message>
    <message>
        <source>Ammo(LRM10)</source>
        <translation>Ammo(LRM10)</translation>
    </message>
    <message>
        <source>Ammo(LRM15)</source>
        <translation>Ammo(LRM15)</translation>
    </message>
    <message>
        <source>Ammo(LRM20)</source>
        <translation>Ammo(LRM20)</translation>
    </message>
    <message>
        <source>Ammo(SRM2)</source>
        <translation>Ammo(SRM2)</translation>
    </message>
    <message>
        <source>Ammo(SRM4)</source>
        <translation>Ammo(SRM4)</translation>
    </message>
    <message>
        <source>Ammo(SRM6)</source>
        <translation>Ammo(SRM6)</translation>
    </message>
    <message>
        <source>JJ</source>
        <translation>JJ</translation>
    </message>
    <message>
        <source>HS</source>
        <translation>HS</translation>
    </message>
    <message>
        <source>前腕駆動装置</source>
        <translation>Lower arm actuator</translation>
    </message>
    <message>
        <source>手駆動装置</source>
        <translation>Hand actuator</translation>
    </message>
    <message>
        <source>良好</source>
        <translation>Operational</translation>
    </message>
    <message>
        <source>大破</source>
        <translation>Destroyed</translation>
    </message>
    <message>
        <source>未登録</source>
        <translation>Not registered</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>使い方: gearhold [--help] [--version]</source>
        <translation>Usage: gearhold [--help] [--version]</translation>
    </message>
    <message>
        <source>gearhold: ボード画面を表示するディスプレイがありません（DISPLAY が未設定か、接続できません）</source>
        <translation>gearhold: no display to show the board window on (DISPLAY is not set or cannot be reached)</translation>
    </message>
    <message>
        <source>%1
Gearhold はヘクスマップの巨大ロボット（メック）ウォーゲームの盤面を画面に置いておきます：
マップ、24 個の駒とそのマーカー、ターン、熱、各機体の装甲、損害、弾薬。
操作はすべてウィンドウで行います。gearhold(6) を参照して下さい。

  -h, --help      この説明を表示して終了します
  -v, --version   版を表示して終了します
  --lang ja|en    表示の言語を日本語（ja）か英語（en）にします

Qt 自身のオプション（-style、-platform、-display など）も受け付けます。
</source>
        <translation>%1
Gearhold keeps the board of a hex-map giant-robot wargame on the screen: the map,
24 pieces with their markers, turns, heat, and each unit&apos;s armour, damage and
ammunition. Everything is done in its window; see gearhold(6).

  -h, --help      show this help and exit
  -v, --version   show the version and exit
  --lang ja|en    show the window in Japanese (ja) or English (en)

Qt&apos;s own options (-style, -platform, -display, ...) are taken as well.
</translation>
    </message>
    <message>
        <source>オプション &apos;%1&apos; には値が必要です</source>
        <translation>option &apos;%1&apos; needs a value</translation>
    </message>
    <message>
        <source>オプション &apos;--lang&apos; は ja か en です（&apos;%1&apos; ではなく）</source>
        <translation>option &apos;--lang&apos; takes ja or en (not &apos;%1&apos;)</translation>
    </message>
    <message>
        <source>不明なオプション &apos;%1&apos;</source>
        <translation>unknown option &apos;%1&apos;</translation>
    </message>
    <message>
        <source>余分な引数 &apos;%1&apos;</source>
        <translation>unexpected argument &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>Correction</name>
    <message>
        <source>ダメージを修正しますか？</source>
        <translation>Correct the damage?</translation>
    </message>
    <message>
        <source>ダメージ修正</source>
        <translation>Correct damage</translation>
    </message>
    <message>
        <source>修正ダメージを入力してください。</source>
        <translation>Enter the damage to correct.</translation>
    </message>
    <message>
        <source>数値を入力してください。</source>
        <translation>Enter a number.</translation>
    </message>
    <message>
        <source>%1の中枢値を%2から%3に修正</source>
        <translation>%1 structure corrected from %2 to %3</translation>
    </message>
    <message>
        <source>%1の装甲値を%2から%3に修正</source>
        <translation>%1 armour corrected from %2 to %3</translation>
    </message>
</context>
<context>
    <name>DamageRules</name>
    <message>
        <source>Machine Gun</source>
        <translation>Machine Gun</translation>
    </message>
    <message>
        <source>Small Laser</source>
        <translation>Small Laser</translation>
    </message>
    <message>
        <source>Medium Laser</source>
        <translation>Medium Laser</translation>
    </message>
    <message>
        <source>Large Laser</source>
        <translation>Large Laser</translation>
    </message>
    <message>
        <source>PPC</source>
        <translation>PPC</translation>
    </message>
    <message>
        <source>Auto Canon 2</source>
        <translation>Autocannon 2</translation>
    </message>
    <message>
        <source>Auto Canon 5</source>
        <translation>Autocannon 5</translation>
    </message>
    <message>
        <source>Auto Canon 10</source>
        <translation>Autocannon 10</translation>
    </message>
    <message>
        <source>Auto Canon 20</source>
        <translation>Autocannon 20</translation>
    </message>
    <message>
        <source>Flamer</source>
        <translation>Flamer</translation>
    </message>
    <message>
        <source>Long Range Missile 5</source>
        <translation>Long Range Missile 5</translation>
    </message>
    <message>
        <source>Long Range Missile 10</source>
        <translation>Long Range Missile 10</translation>
    </message>
    <message>
        <source>Long Range Missile 15</source>
        <translation>Long Range Missile 15</translation>
    </message>
    <message>
        <source>Long Range Missile 20</source>
        <translation>Long Range Missile 20</translation>
    </message>
    <message>
        <source>Short Range Missile 2</source>
        <translation>Short Range Missile 2</translation>
    </message>
    <message>
        <source>Short Range Missile 4</source>
        <translation>Short Range Missile 4</translation>
    </message>
    <message>
        <source>Short Range Missile 6</source>
        <translation>Short Range Missile 6</translation>
    </message>
    <message>
        <source>パンチ・キック</source>
        <translation>Punch / kick</translation>
    </message>
    <message>
        <source>突撃・飛び降り</source>
        <translation>Charge / death from above</translation>
    </message>
    <message>
        <source>転倒</source>
        <translation>Fall</translation>
    </message>
    <message>
        <source>頭</source>
        <translation>Head</translation>
    </message>
    <message>
        <source>胴中央</source>
        <translation>Centre torso</translation>
    </message>
    <message>
        <source>胴中央背面</source>
        <translation>Centre torso (rear)</translation>
    </message>
    <message>
        <source>右胴</source>
        <translation>Right torso</translation>
    </message>
    <message>
        <source>右胴背面</source>
        <translation>Right torso (rear)</translation>
    </message>
    <message>
        <source>左胴</source>
        <translation>Left torso</translation>
    </message>
    <message>
        <source>左胴背面</source>
        <translation>Left torso (rear)</translation>
    </message>
    <message>
        <source>右腕</source>
        <translation>Right arm</translation>
    </message>
    <message>
        <source>右腕背面</source>
        <translation>Right arm (rear)</translation>
    </message>
    <message>
        <source>左腕</source>
        <translation>Left arm</translation>
    </message>
    <message>
        <source>左腕背面</source>
        <translation>Left arm (rear)</translation>
    </message>
    <message>
        <source>右脚</source>
        <translation>Right leg</translation>
    </message>
    <message>
        <source>右脚背面</source>
        <translation>Right leg (rear)</translation>
    </message>
    <message>
        <source>左脚</source>
        <translation>Left leg</translation>
    </message>
    <message>
        <source>左脚背面</source>
        <translation>Left leg (rear)</translation>
    </message>
    <message>
        <source>頭部装甲&#x3000;損壊しました。</source>
        <translation>Head armour destroyed.</translation>
    </message>
    <message>
        <source>胴中央装甲&#x3000;損壊しました。</source>
        <translation>Centre torso armour destroyed.</translation>
    </message>
    <message>
        <source>胴中央背面装甲&#x3000;損壊しました。</source>
        <translation>Centre torso (rear) armour destroyed.</translation>
    </message>
    <message>
        <source>右胴装甲&#x3000;損壊しました。</source>
        <translation>Right torso armour destroyed.</translation>
    </message>
    <message>
        <source>右胴背面装甲&#x3000;損壊しました。</source>
        <translation>Right torso (rear) armour destroyed.</translation>
    </message>
    <message>
        <source>左胴装甲&#x3000;損壊しました。</source>
        <translation>Left torso armour destroyed.</translation>
    </message>
    <message>
        <source>左胴背面装甲&#x3000;損壊しました。</source>
        <translation>Left torso (rear) armour destroyed.</translation>
    </message>
    <message>
        <source>右腕装甲&#x3000;損壊しました。</source>
        <translation>Right arm armour destroyed.</translation>
    </message>
    <message>
        <source>左腕装甲&#x3000;損壊しました。</source>
        <translation>Left arm armour destroyed.</translation>
    </message>
    <message>
        <source>右脚装甲&#x3000;損壊しました。</source>
        <translation>Right leg armour destroyed.</translation>
    </message>
    <message>
        <source>左脚装甲&#x3000;損壊しました。</source>
        <translation>Left leg armour destroyed.</translation>
    </message>
    <message>
        <source>頭部中枢損壊。メックは大破しました。</source>
        <translation>Head structure destroyed. The mech is destroyed.</translation>
    </message>
    <message>
        <source>胴中央中枢損壊。メックは大破しました。</source>
        <translation>Centre torso structure destroyed. The mech is destroyed.</translation>
    </message>
    <message>
        <source>右胴中枢損壊。付随する右腕は自動的に脱落します。</source>
        <translation>Right torso structure destroyed. The right arm attached to it is lost.</translation>
    </message>
    <message>
        <source>左胴中枢損壊。付随する左腕は自動的に脱落します。</source>
        <translation>Left torso structure destroyed. The left arm attached to it is lost.</translation>
    </message>
    <message>
        <source>右腕中枢損壊。右腕部装備武装は使用不可です。</source>
        <translation>Right arm structure destroyed. The weapons in the right arm cannot be used.</translation>
    </message>
    <message>
        <source>左腕中枢損壊。左腕部装備武装は使用不可です。</source>
        <translation>Left arm structure destroyed. The weapons in the left arm cannot be used.</translation>
    </message>
    <message>
        <source>右脚中枢損壊。自動的に転倒します。</source>
        <translation>Right leg structure destroyed. The mech falls.</translation>
    </message>
    <message>
        <source>左脚中枢損壊。自動的に転倒します。</source>
        <translation>Left leg structure destroyed. The mech falls.</translation>
    </message>
    <message>
        <source>ダメージの適用が終了しました。</source>
        <translation>The damage has been applied.</translation>
    </message>
    <message>
        <source>ミサイル・格闘・転倒の場合は<byte value="xd"/>
トータルダメージを入力して下さい。</source>
        <translation>For missiles, physical attacks and falls,<byte value="xd"/>
enter the total damage.</translation>
    </message>
    <message>
        <source>残り%1点を適用して下さい。</source>
        <translation>Apply the remaining %1 points.</translation>
    </message>
    <message>
        <source>データが登録されていません。</source>
        <translation>No unit data is registered.</translation>
    </message>
    <message>
        <source>ダメージ適用</source>
        <translation>Apply damage</translation>
    </message>
    <message>
        <source>%1は大破しました。</source>
        <translation>%1 is destroyed.</translation>
    </message>
</context>
<context>
    <name>DataView</name>
    <message>
        <source>&#x3000;Head：</source>
        <translation>&#x3000;Head：</translation>
    </message>
    <message>
        <source>&#x3000;Center Torso： </source>
        <translation>&#x3000;Centre Torso： </translation>
    </message>
    <message>
        <source>&#x3000;Right Torso ： </source>
        <translation>&#x3000;Right Torso ： </translation>
    </message>
    <message>
        <source>&#x3000;Left Torso  ： </source>
        <translation>&#x3000;Left Torso  ： </translation>
    </message>
    <message>
        <source>&#x3000;Right Arm   ： </source>
        <translation>&#x3000;Right Arm   ： </translation>
    </message>
    <message>
        <source>&#x3000;Left Arm    ： </source>
        <translation>&#x3000;Left Arm    ： </translation>
    </message>
    <message>
        <source>&#x3000;Right Foot  ： </source>
        <translation>&#x3000;Right Leg   ： </translation>
    </message>
    <message>
        <source>&#x3000;Left Foot   ： </source>
        <translation>&#x3000;Left Leg    ： </translation>
    </message>
    <message>
        <source>コード%1</source>
        <translation>code %1</translation>
    </message>
    <message>
        <source>部位コード%1</source>
        <translation>location code %1</translation>
    </message>
    <message>
        <source>&#x3000;この機体は機体データが登録されていません。</source>
        <translation>&#x3000;No unit data is registered for this piece.</translation>
    </message>
    <message>
        <source>&#x3000;Weight：%1</source>
        <translation>&#x3000;Weight：%1</translation>
    </message>
    <message>
        <source>&#x3000;WalkMP：%1  RunMP：%2  JumpMP：%3</source>
        <translation>&#x3000;WalkMP：%1  RunMP：%2  JumpMP：%3</translation>
    </message>
    <message>
        <source>&#x3000;Heat Sink：%1</source>
        <translation>&#x3000;Heat Sink：%1</translation>
    </message>
    <message>
        <source>GHMW：機体データ参照</source>
        <translation>GHMW: unit data</translation>
    </message>
    <message>
        <source>&#x3000;機体が選択されていません。</source>
        <translation>&#x3000;No piece is chosen.</translation>
    </message>
    <message>
        <source>機体データ参照：%1/データ未登録</source>
        <translation>Unit data: %1 / not registered</translation>
    </message>
    <message>
        <source>機体データ参照：%1/%2 %3</source>
        <translation>Unit data: %1 / %2 %3</translation>
    </message>
    <message>
        <source>&#x3000;機体データ：%1 /Status：%2</source>
        <translation>&#x3000;Piece：%1 /Status：%2</translation>
    </message>
    <message>
        <source>&#x3000;ID：%1&#x3000;Name：%2</source>
        <translation>&#x3000;ID：%1&#x3000;Name：%2</translation>
    </message>
    <message>
        <source>&#x3000;Armer：</source>
        <translation>&#x3000;Armour：</translation>
    </message>
    <message>
        <source>&#x3000;Weapon：</source>
        <translation>&#x3000;Weapon：</translation>
    </message>
</context>
<context>
    <name>FileLimits</name>
    <message>
        <source>通常のファイルではありません。</source>
        <translation>It is not an ordinary file.</translation>
    </message>
    <message>
        <source>%1 バイト</source>
        <translation>%1 bytes</translation>
    </message>
</context>
<context>
    <name>FileSafety</name>
    <message>
        <source>シンボリックリンクを置き換えられません。</source>
        <translation>A symbolic link cannot be replaced.</translation>
    </message>
    <message>
        <source>書き込みが済んでいません。</source>
        <translation>The writing did not finish.</translation>
    </message>
</context>
<context>
    <name>GameRecord</name>
    <message>
        <source>行動記録を保存できませんでした。
%1
理由：%2
既存のファイルは変更されていません。</source>
        <translation>The game record could not be saved.
%1
Reason: %2
The existing file has not been changed.</translation>
    </message>
    <message>
        <source>行動記録</source>
        <translation>Game record</translation>
    </message>
    <message>
        <source>（行動記録「%1」は大きすぎるため読み込みませんでした。読み込めるのは %2 までです。）</source>
        <translation>(The game record &quot;%1&quot; was not read: it is too large. At most %2 can be read.)</translation>
    </message>
    <message>
        <source>（行動記録「%1」はこの盤面ログと一緒に保存されたものではないため読み込みませんでした。）</source>
        <translation>(The game record &quot;%1&quot; was not read: it was not saved with this board log.)</translation>
    </message>
    <message>
        <source>行動記録保存</source>
        <translation>Save game record</translation>
    </message>
    <message>
        <source>ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt</source>
        <translation>Text files (*.txt)|*.txt</translation>
    </message>
</context>
<context>
    <name>GridFit</name>
    <message>
        <source>%1 番目の点（%2）はヘクスの中心から %3 px ずれています（ヘクスの 1/4 は %4 px）。番号とクリックした位置を確かめてください。</source>
        <translation>Point %1 (%2) misses its hex centre by %3 px (a quarter hex is %4 px). Check the number and the click.</translation>
    </message>
    <message>
        <source>ヘクスの中心を3つ以上クリックし、その番号を入力してください。</source>
        <translation>Click three or more hex centres and type their numbers.</translation>
    </message>
    <message>
        <source>シートの文字のある番号とない番号が混ざっています。どの番号にもシートの文字を付けるか、どれにも付けないでください。</source>
        <translation>Numbers with and without a sheet letter are mixed: give every number a sheet letter, or none.</translation>
    </message>
    <message>
        <source>シート %1 のヘクスがありません。シートは A から順に、どのシートでも1つ以上のヘクスをクリックしてください。</source>
        <translation>Sheet %1 has no hex. Sheets go from A in order; click at least one hex on every sheet.</translation>
    </message>
    <message>
        <source>シートのヘクスの範囲（シートの最後のヘクスの番号）を入力してください。</source>
        <translation>Enter the sheet&apos;s hex range (the number of its last hex).</translation>
    </message>
    <message>
        <source>ヘクスの番号とクリックした位置が合いません。列の番号は右へ、行の番号は下へ大きくなります。</source>
        <translation>The hex numbers do not match the clicked positions: column numbers grow to the right, row numbers downward.</translation>
    </message>
    <message>
        <source>クリックしたヘクスが一直線に並んでいます。一直線に並ばない3つ以上のヘクスをクリックしてください。</source>
        <translation>The clicked hexes lie in one line. Click three or more hexes that are not in one line.</translation>
    </message>
    <message>
        <source>%1 番目の点（%2）はヘクスの中心から %3 px ずれています（ヘクスの 1/4 は %4 px）。クリックした位置は %5 です。番号を確かめてください。</source>
        <translation>Point %1 (%2) misses its hex centre by %3 px (a quarter hex is %4 px). The click lies in %5. Check the number.</translation>
    </message>
</context>
<context>
    <name>HeatTable</name>
    <message>
        <source>ペナルティなし</source>
        <translation>no penalty</translation>
    </message>
    <message>
        <source>移動力－１</source>
        <translation>movement −1</translation>
    </message>
    <message>
        <source>移動力－１&#x3000;射撃修正＋１</source>
        <translation>movement −1, to-hit +1</translation>
    </message>
    <message>
        <source>移動力－２&#x3000;射撃修正＋１</source>
        <translation>movement −2, to-hit +1</translation>
    </message>
    <message>
        <source>移動力－２&#x3000;射撃修正＋２</source>
        <translation>movement −2, to-hit +2</translation>
    </message>
    <message>
        <source>移動力－２&#x3000;射撃修正＋２&#x3000;エンジン停止（回避値４）</source>
        <translation>movement −2, to-hit +2, shutdown (avoid on 4+)</translation>
    </message>
    <message>
        <source>移動力－３&#x3000;射撃修正＋２&#x3000;エンジン停止（回避値４）</source>
        <translation>movement −3, to-hit +2, shutdown (avoid on 4+)</translation>
    </message>
    <message>
        <source>移動力－３&#x3000;射撃修正＋３&#x3000;エンジン停止（回避値４）</source>
        <translation>movement −3, to-hit +3, shutdown (avoid on 4+)</translation>
    </message>
    <message>
        <source>移動力－３&#x3000;射撃修正＋３&#x3000;エンジン停止（回避値６）</source>
        <translation>movement −3, to-hit +3, shutdown (avoid on 6+)</translation>
    </message>
    <message>
        <source>移動力－３&#x3000;射撃修正＋３&#x3000;エンジン停止（回避値４）&#x3000;弾薬爆発（回避値４）</source>
        <translation>movement −3, to-hit +3, shutdown (avoid on 4+), ammo explosion (avoid on 4+)</translation>
    </message>
    <message>
        <source>移動力－４&#x3000;射撃修正＋３&#x3000;エンジン停止（回避値４）&#x3000;弾薬爆発（回避値４）</source>
        <translation>movement −4, to-hit +3, shutdown (avoid on 4+), ammo explosion (avoid on 4+)</translation>
    </message>
    <message>
        <source>移動力－４&#x3000;射撃修正＋３&#x3000;エンジン停止（回避値８）&#x3000;弾薬爆発（回避値４）</source>
        <translation>movement −4, to-hit +3, shutdown (avoid on 8+), ammo explosion (avoid on 4+)</translation>
    </message>
    <message>
        <source>移動力－４&#x3000;射撃修正＋３&#x3000;エンジン停止（回避値８）&#x3000;弾薬爆発（回避値６）</source>
        <translation>movement −4, to-hit +3, shutdown (avoid on 8+), ammo explosion (avoid on 6+)</translation>
    </message>
    <message>
        <source>移動力－４&#x3000;射撃修正＋４&#x3000;エンジン停止（回避値８）&#x3000;弾薬爆発（回避値６）</source>
        <translation>movement −4, to-hit +4, shutdown (avoid on 8+), ammo explosion (avoid on 6+)</translation>
    </message>
    <message>
        <source>移動力－５&#x3000;射撃修正＋４&#x3000;エンジン停止（回避値８）&#x3000;弾薬爆発（回避値６）</source>
        <translation>movement −5, to-hit +4, shutdown (avoid on 8+), ammo explosion (avoid on 6+)</translation>
    </message>
    <message>
        <source>移動力－５&#x3000;射撃修正＋４&#x3000;エンジン停止（回避値10）&#x3000;弾薬爆発（回避値６）</source>
        <translation>movement −5, to-hit +4, shutdown (avoid on 10+), ammo explosion (avoid on 6+)</translation>
    </message>
    <message>
        <source>移動力－５&#x3000;射撃修正＋４&#x3000;エンジン停止（回避値10）&#x3000;弾薬爆発（回避値８）</source>
        <translation>movement −5, to-hit +4, shutdown (avoid on 10+), ammo explosion (avoid on 8+)</translation>
    </message>
    <message>
        <source>移動力－５&#x3000;射撃修正＋４&#x3000;エンジン停止（不可能）&#x3000;弾薬爆発（回避値８）</source>
        <translation>movement −5, to-hit +4, shutdown (cannot be avoided), ammo explosion (avoid on 8+)</translation>
    </message>
    <message>
        <source>熱状態：%1点/%2</source>
        <translation>Heat: %1 / %2</translation>
    </message>
</context>
<context>
    <name>HexGrid</name>
    <message>
        <source>グリッドの値が数ではありません。</source>
        <translation>A value of the grid is not a number.</translation>
    </message>
    <message>
        <source>列の間隔 %1 px、行の間隔 %2 px</source>
        <translation>columns %1 px apart, rows %2 px apart</translation>
    </message>
    <message>
        <source>ヘクスが小さすぎます（%1）。%2 px 以上にしてください。</source>
        <translation>The hexes are too small (%1). Make them at least %2 px.</translation>
    </message>
    <message>
        <source>ヘクスの形になりません（%1）。ヘクスの番号とクリックした位置を確かめてください。</source>
        <translation>These are not the proportions of a hex (%1). Check the hex numbers and the places clicked.</translation>
    </message>
    <message>
        <source>マップ %1 × %2 px</source>
        <translation>map %1 × %2 px</translation>
    </message>
    <message>
        <source>ヘクスがマップより大きすぎます（%1、%2）。</source>
        <translation>The hexes are larger than the map (%1, %2).</translation>
    </message>
    <message>
        <source>ヘクスの番号が正しくありません。</source>
        <translation>The hex number is not valid.</translation>
    </message>
    <message>
        <source>ヘクスの中心がマップから離れすぎています（%1, %2 px、%3）。マップの外へは幅と高さの %4 倍までにしてください。</source>
        <translation>The hex centre is too far from the map (%1, %2 px, %3). Keep it within %4 times the width and height outside the map.</translation>
    </message>
    <message>
        <source>2つのヘクスに同じ番号が入っています。別のヘクスを選んでください。</source>
        <translation>Both hexes have the same number. Choose another hex.</translation>
    </message>
    <message>
        <source>2つのクリックが同じヘクスの中にあります。離れた2つのヘクスの中心をクリックしてください。</source>
        <translation>Both clicks are inside the same hex. Click the centres of two hexes far apart.</translation>
    </message>
    <message>
        <source>2つのヘクスが同じ列にあります。列も行も離れた2つのヘクスを選んでください。</source>
        <translation>Both hexes are in the same column. Choose two hexes apart in both column and row.</translation>
    </message>
    <message>
        <source>2つのヘクスの中心が同じ高さにあります。列も行も離れた2つのヘクスを選んでください。</source>
        <translation>Both hex centres are at the same height. Choose two hexes apart in both column and row.</translation>
    </message>
    <message>
        <source>ヘクスの番号とクリックした位置が合いません。列の番号は右へ、行の番号は下へ大きくなります。</source>
        <translation>The hex numbers do not fit the places clicked. Column numbers grow to the right, row numbers downwards.</translation>
    </message>
    <message>
        <source>グリッドファイルの %1 行目が読めません。</source>
        <translation>Line %1 of the grid file cannot be read.</translation>
    </message>
    <message>
        <source>グリッドファイルに足りない行があります。</source>
        <translation>The grid file is missing lines.</translation>
    </message>
    <message>
        <source>グリッドファイルの %1 行目（%2）：%3</source>
        <translation>Line %1 of the grid file (%2): %3</translation>
    </message>
    <message>
        <source>グリッドファイルが %1 を超えています。</source>
        <translation>The grid file is larger than %1.</translation>
    </message>
    <message>
        <source>グリッドの傾きが大きすぎます（%1°）。±%2° までにしてください。</source>
        <translation>The grid is turned too far (%1°). Keep it within ±%2°.</translation>
    </message>
    <message>
        <source>シートが多すぎます。%1 枚までにしてください。</source>
        <translation>Too many sheets: at most %1.</translation>
    </message>
    <message>
        <source>シート %1 のヘクスの範囲が正しくありません。</source>
        <translation>Sheet %1&apos;s hex range is not valid.</translation>
    </message>
    <message>
        <source>シート %1：%2</source>
        <translation>Sheet %1: %2</translation>
    </message>
</context>
<context>
    <name>HexPieces</name>
    <message>
        <source>北</source>
        <translation>N</translation>
    </message>
    <message>
        <source>北東</source>
        <translation>NE</translation>
    </message>
    <message>
        <source>南東</source>
        <translation>SE</translation>
    </message>
    <message>
        <source>南</source>
        <translation>S</translation>
    </message>
    <message>
        <source>南西</source>
        <translation>SW</translation>
    </message>
    <message>
        <source>北西</source>
        <translation>NW</translation>
    </message>
    <message>
        <source>未設定</source>
        <translation>not set</translation>
    </message>
    <message>
        <source>向き：%1</source>
        <translation>Facing: %1</translation>
    </message>
    <message>
        <source>捻り：%1</source>
        <translation>Twist: %1</translation>
    </message>
    <message numerus="yes">
        <source>距離：%nヘクス</source>
        <translation>
            <numerusform>Range: %n hex</numerusform>
            <numerusform>Range: %n hexes</numerusform>
        </translation>
    </message>
    <message>
        <source>東</source>
        <translation>E</translation>
    </message>
    <message>
        <source>西</source>
        <translation>W</translation>
    </message>
</context>
<context>
    <name>MapPictureLoader</name>
    <message>
        <source>画像のデータが壊れています。</source>
        <translation>The picture data is damaged.</translation>
    </message>
    <message>
        <source>ファイルが途中で終わっています。</source>
        <translation>The file ends early.</translation>
    </message>
    <message>
        <source>画像のファイルではありません。</source>
        <translation>It is not a picture file.</translation>
    </message>
    <message>
        <source>ファイルを開けません。</source>
        <translation>The file cannot be opened.</translation>
    </message>
    <message>
        <source>マップファイルを開けません。</source>
        <translation>The map file cannot be opened.</translation>
    </message>
    <message>
        <source>マップファイルを画像として読み込めません。</source>
        <translation>The map file cannot be read as a picture.</translation>
    </message>
    <message>
        <source>マップファイルが壊れています。</source>
        <translation>The map file is damaged.</translation>
    </message>
    <message>
        <source>前のマップファイルも読み込めません。</source>
        <translation>The previous map file cannot be read either.</translation>
    </message>
    <message>
        <source>マップが大きすぎて読み込めません。</source>
        <translation>The map is too large to read.</translation>
    </message>
    <message>
        <source>(%1 × %2 画素、展開すると %3。この環境で読み込めるのは %4 までです)</source>
        <translation>(%1 × %2 pixels, %3 decoded; this machine can read at most %4)</translation>
    </message>
</context>
<context>
    <name>MapRules</name>
    <message>
        <source>戦闘マップ選択</source>
        <translation>Select the battle map</translation>
    </message>
    <message>
        <source>ﾏｯﾌﾟﾌｧｲﾙ(*.jpg)|*.jpg</source>
        <translation>Map files (*.jpg)|*.jpg</translation>
    </message>
    <message>
        <source>マップ選択</source>
        <translation>Select map</translation>
    </message>
    <message>
        <source>マップが選択されていません。</source>
        <translation>No map is selected.</translation>
    </message>
    <message>
        <source>マップ画像を表示できません。
%1
%2
前のマップをそのまま使います。</source>
        <translation>The map picture cannot be shown.
%1
%2
The previous map stays.</translation>
    </message>
    <message>
        <source>マップ画像を表示できません。
%1
%2
%3
マップを表示しません。</source>
        <translation>The map picture cannot be shown.
%1
%2
%3
No map is shown.</translation>
    </message>
    <message>
        <source>画像ファイル(*.jpg *.jpeg *.png *.bmp)</source>
        <translation>Picture files (*.jpg *.jpeg *.png *.bmp)</translation>
    </message>
    <message>
        <source>すべてのファイル(*)</source>
        <translation>All files (*)</translation>
    </message>
</context>
<context>
    <name>PieceRename</name>
    <message>
        <source>黒</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>赤</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>橙</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>黄</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>紫</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>白</source>
        <translation>White</translation>
    </message>
    <message>
        <source>青</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>緑</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>水</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>灰</source>
        <translation>Grey</translation>
    </message>
    <message>
        <source>名前に半角のカンマ「,」は使えません。
盤面保存の記録が崩れるためです。</source>
        <translation>A name cannot hold a comma &quot;,&quot;.
It would break the saved board.</translation>
    </message>
    <message>
        <source>名前の「%1」は盤面保存で記録できない文字です。
別の文字に変えて下さい。</source>
        <translation>The character &quot;%1&quot; of the name cannot be kept in a saved board.
Use another character.</translation>
    </message>
    <message>
        <source>マークに半角のカンマ「,」は使えません。
盤面保存の記録が崩れるためです。</source>
        <translation>A mark cannot hold a comma &quot;,&quot;.
It would break the saved board.</translation>
    </message>
    <message>
        <source>マークの「%1」は盤面保存で記録できない文字です。
別の文字に変えて下さい。</source>
        <translation>The character &quot;%1&quot; of the mark cannot be kept in a saved board.
Use another character.</translation>
    </message>
    <message>
        <source>名前の変更</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>名前を変更する駒が指定されていません。</source>
        <translation>No piece is chosen to rename.</translation>
    </message>
    <message>
        <source>未設定%1</source>
        <translation>Mech %1</translation>
    </message>
</context>
<context>
    <name>PrintOutput</name>
    <message>
        <source>PDFに保存</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>PDFファイル(*.pdf)|*.pdf</source>
        <translation>PDF files (*.pdf)|*.pdf</translation>
    </message>
    <message>
        <source>PDFファイルを書き込めません。
%1
(%2)</source>
        <translation>Cannot write the PDF file.
%1
(%2)</translation>
    </message>
    <message>
        <source>PDFファイルを書き込めません。
%1</source>
        <translation>Cannot write the PDF file.
%1</translation>
    </message>
    <message>
        <source>PDFを作成しています…</source>
        <translation>Making the PDF…</translation>
    </message>
</context>
<context>
    <name>ProgramFolder</name>
    <message>
        <source>データフォルダ「%1」を作成できませんでした。
機体データファイルとマップはプログラムのフォルダ「%2」から読みますが、フォルダ設定と盤面の自動保存は残せません。</source>
        <translation>The data folder &quot;%1&quot; could not be made.
The unit catalogue and the map are read from the program&apos;s folder &quot;%2&quot;, but the folder setting and the autosave cannot be kept.</translation>
    </message>
    <message>
        <source>「%1」：%2</source>
        <translation>&quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>見本のファイルをデータフォルダ「%1」に写せませんでした。
%2</source>
        <translation>The example files could not be copied to the data folder &quot;%1&quot;.
%2</translation>
    </message>
</context>
<context>
    <name>RecordPrint</name>
    <message>
        <source>行動記録</source>
        <translation>Game record</translation>
    </message>
    <message>
        <source>マップ：（未選択）</source>
        <translation>Map: (none chosen)</translation>
    </message>
    <message>
        <source>マップ：%1</source>
        <translation>Map: %1</translation>
    </message>
    <message>
        <source>日付：%1</source>
        <translation>Date: %1</translation>
    </message>
    <message>
        <source>%1 / %2 ページ</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>RecordSheet</name>
    <message>
        <source>記録用紙：%1</source>
        <translation>Record sheet: %1</translation>
    </message>
    <message>
        <source>記録用紙_%1.pdf</source>
        <translation>Record sheet %1.pdf</translation>
    </message>
    <message>
        <source>機体名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>マーク</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>ターン</source>
        <translation>Turn</translation>
    </message>
    <message>
        <source>機種</source>
        <translation>Design</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>重量</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>移動力</source>
        <translation>Movement</translation>
    </message>
    <message>
        <source>歩行 %1 / 走行 %2 / 跳躍 %3</source>
        <translation>Walk %1 / Run %2 / Jump %3</translation>
    </message>
    <message>
        <source>放熱器</source>
        <translation>Heat sinks</translation>
    </message>
    <message>
        <source>装甲</source>
        <translation>Armour</translation>
    </message>
    <message>
        <source>内部構造</source>
        <translation>Internal structure</translation>
    </message>
    <message>
        <source>装備</source>
        <translation>Equipment</translation>
    </message>
    <message>
        <source>弾薬</source>
        <translation>Ammunition</translation>
    </message>
    <message>
        <source>残弾 %1</source>
        <translation>%1 shots left</translation>
    </message>
    <message>
        <source>この機体は機体データが登録されていません。</source>
        <translation>No unit data is registered for this piece.</translation>
    </message>
    <message>
        <source>%1 / %2 枚目</source>
        <translation>Sheet %1 of %2</translation>
    </message>
</context>
<context>
    <name>Registration</name>
    <message>
        <source>%1 の %2 行目は形式が正しくないため、登録できません。
項目：%3
%4
機体のデータは変更していません。</source>
        <translation>Line %2 of %1 is not in the right form and cannot be registered.
Field: %3
%4
The unit data has not been changed.</translation>
    </message>
    <message>
        <source>登録済</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>&#x3000;機体データ：%1</source>
        <translation>&#x3000;Piece：%1</translation>
    </message>
    <message>
        <source>&#x3000;ID：%1</source>
        <translation>&#x3000;ID：%1</translation>
    </message>
    <message>
        <source>&#x3000;Name：%1</source>
        <translation>&#x3000;Name：%1</translation>
    </message>
    <message>
        <source>GHMW：機体データ登録</source>
        <translation>GHMW: register unit data</translation>
    </message>
    <message>
        <source>未登録</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>RestoreBoardLog</name>
    <message>
        <source>ログファイル読込</source>
        <translation>Read log file</translation>
    </message>
    <message>
        <source>盤面再現</source>
        <translation>Restore board</translation>
    </message>
    <message>
        <source>盤面は変更していません。</source>
        <translation>The board has not been changed.</translation>
    </message>
    <message>
        <source>盤面ログファイルの読込を中止しました。</source>
        <translation>Reading the board log file was cancelled.</translation>
    </message>
    <message>
        <source>盤面ログファイルが選択されていません。</source>
        <translation>No board log file is chosen.</translation>
    </message>
    <message>
        <source>ログファイルが存在しません。盤面を読み込めません。</source>
        <translation>The log file does not exist. The board cannot be read.</translation>
    </message>
    <message>
        <source>マップファイルを指定して下さい。</source>
        <translation>Choose the map file.</translation>
    </message>
    <message>
        <source>盤面再現処理を中断しました。</source>
        <translation>Restoring the board was stopped.</translation>
    </message>
    <message>
        <source>盤面ログファイルが大きすぎるため読み込めません。
%1
読み込める盤面ログファイルは %2 までです。
</source>
        <translation>The board log file is too large to read.
%1
A board log file can be at most %2.
</translation>
    </message>
    <message>
        <source>盤面ログファイルを読み込めませんでした。
%1
理由：%2
</source>
        <translation>The board log file could not be read.
%1
Reason: %2
</translation>
    </message>
</context>
<context>
    <name>RoomAddressRules</name>
    <message>
        <source>サーバーを入力してください。</source>
        <translation>Please enter a server.</translation>
    </message>
    <message>
        <source>サーバー「%1」はアドレスとして読めません。</source>
        <translation>The server &quot;%1&quot; cannot be read as an address.</translation>
    </message>
    <message>
        <source>サーバー「%1」は nats:// か tls:// で始めてください。</source>
        <translation>Start the server &quot;%1&quot; with nats:// or tls://.</translation>
    </message>
    <message>
        <source>サーバーのアドレスに利用者名やパスワードを含めないでください。パスワードはパスワードの欄に入力してください。</source>
        <translation>Do not put a user name or password in the server&apos;s address. Enter the password in the password field.</translation>
    </message>
    <message>
        <source>サーバー「%1」にホスト名がありません。</source>
        <translation>The server &quot;%1&quot; has no host name.</translation>
    </message>
    <message>
        <source>サーバー「%1」にポート番号がありません（例：nats://%2:4222）。</source>
        <translation>The server &quot;%1&quot; has no port number (e.g. nats://%2:4222).</translation>
    </message>
    <message>
        <source>サーバー「%1」のポート番号は1から65535までです。</source>
        <translation>The port number of the server &quot;%1&quot; must be from 1 to 65535.</translation>
    </message>
    <message>
        <source>サーバー「%1」にはホスト名とポート番号だけを書いてください。</source>
        <translation>Write only a host name and a port number for the server &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>ルーム名を入力してください。</source>
        <translation>Please enter a room name.</translation>
    </message>
    <message>
        <source>ルーム名は%1文字までにしてください（いまは%2文字です）。</source>
        <translation>Keep the room name to %1 characters (it has %2).</translation>
    </message>
    <message>
        <source>ルーム名に空白は使えません。</source>
        <translation>A room name cannot contain blanks.</translation>
    </message>
    <message>
        <source>ルーム名に「%1」は使えません。「*」と「&gt;」はサーバーがワイルドカードに使う文字です。</source>
        <translation>&quot;%1&quot; cannot be used in a room name: &quot;*&quot; and &quot;&gt;&quot; are the server&apos;s wildcards.</translation>
    </message>
    <message>
        <source>ルーム名に「.」は使えません。サーバーが名前の区切りに使う文字です。</source>
        <translation>&quot;.&quot; cannot be used in a room name: the server separates names with it.</translation>
    </message>
    <message>
        <source>ルーム名に「%1」は使えません。</source>
        <translation>&quot;%1&quot; cannot be used in a room name.</translation>
    </message>
    <message>
        <source>ルーム名に制御文字は使えません。</source>
        <translation>A room name cannot contain control characters.</translation>
    </message>
    <message>
        <source>プレイヤー名を入力してください。</source>
        <translation>Please enter a player name.</translation>
    </message>
    <message>
        <source>プレイヤー名は%1文字までにしてください（いまは%2文字です）。</source>
        <translation>Keep the player name to %1 characters (it has %2).</translation>
    </message>
    <message>
        <source>プレイヤー名に制御文字は使えません。</source>
        <translation>A player name cannot contain control characters.</translation>
    </message>
</context>
<context>
    <name>RoomLink</name>
    <message>
        <source>サーバーの証明書を確かめられないため、つなぎません。</source>
        <translation>Not connecting: the server&apos;s certificate could not be verified.</translation>
    </message>
    <message>
        <source>サーバーが参加を認めません（名前かパスワードが違います）。</source>
        <translation>The server does not let this seat in (wrong name or password).</translation>
    </message>
    <message>
        <source>部屋を用意できません：%1</source>
        <translation>Cannot set up the room: %1</translation>
    </message>
    <message>
        <source>手順が大きすぎます（%1）。</source>
        <translation>The step is too large (%1).</translation>
    </message>
    <message>
        <source>サーバーにつながっていません。</source>
        <translation>Not connected to the server.</translation>
    </message>
    <message>
        <source>部屋にマップの画像がありません。</source>
        <translation>The room has no such map picture.</translation>
    </message>
    <message>
        <source>部屋のマップの画像が大きすぎます。</source>
        <translation>The room&apos;s map picture is too large.</translation>
    </message>
    <message>
        <source>部屋のマップの画像が欠けています。</source>
        <translation>The room&apos;s map picture is incomplete.</translation>
    </message>
</context>
<context>
    <name>RoomName</name>
    <message>
        <source>部屋の名前を入力して下さい。</source>
        <translation>Please enter the room&apos;s name.</translation>
    </message>
    <message>
        <source>部屋の名前は%1文字までです。</source>
        <translation>A room&apos;s name has at most %1 characters.</translation>
    </message>
    <message>
        <source>部屋の名前に「*」と「&gt;」は使えません。</source>
        <translation>A room&apos;s name cannot contain &quot;*&quot; or &quot;&gt;&quot;.</translation>
    </message>
    <message>
        <source>部屋の名前に「.」は使えません。</source>
        <translation>A room&apos;s name cannot contain &quot;.&quot;.</translation>
    </message>
    <message>
        <source>部屋の名前に空白や制御文字は使えません。</source>
        <translation>A room&apos;s name cannot contain blanks or control characters.</translation>
    </message>
    <message>
        <source>部屋の名前に「/」と「\」は使えません。</source>
        <translation>A room&apos;s name cannot contain &quot;/&quot; or &quot;\&quot;.</translation>
    </message>
    <message>
        <source>部屋の名前に使えない文字があります。</source>
        <translation>The room&apos;s name has a character that cannot be used.</translation>
    </message>
</context>
<context>
    <name>RoomSeat</name>
    <message>
        <source>サーバーに戻れないため部屋を出ました。盤面はこのまま残ります。</source>
        <translation>Left the room: the server could not be reached again. The board stays as it is.</translation>
    </message>
    <message>
        <source>席の名前は1～%1文字で、改行を含まないものにして下さい。</source>
        <translation>A seat&apos;s name must be 1 to %1 characters, without a line break.</translation>
    </message>
    <message>
        <source>部屋に届かなかった変更%1件は取り消しました。</source>
        <translation>%1 changes that did not reach the room were taken back.</translation>
    </message>
    <message>
        <source>部屋を開きました</source>
        <translation>Opened the room</translation>
    </message>
    <message>
        <source>部屋に%1～%2番目の手順がないため、それなしで続けます</source>
        <translation>Steps %1 to %2 are missing from the room; going on without them</translation>
    </message>
    <message>
        <source>この席の盤面が部屋の盤面と違っていたため、部屋の盤面を取り直します。</source>
        <translation>This seat&apos;s board differed from the room&apos;s; taking the room&apos;s board again.</translation>
    </message>
    <message>
        <source>%1から届いた%2番目の手順は読めないため、盤面を変えずに続けます（%3）</source>
        <translation>Step %2 from %1 cannot be read; going on with the board unchanged (%3)</translation>
    </message>
    <message>
        <source>ある席</source>
        <translation>a seat</translation>
    </message>
    <message>
        <source>前の手順の上に作られていません</source>
        <translation>it is not built on the step before it</translation>
    </message>
    <message>
        <source>取り消す手順が部屋の手順と合いません</source>
        <translation>the step it takes back does not match the room&apos;s steps</translation>
    </message>
    <message>
        <source>盤面が送り手の盤面と合いません</source>
        <translation>the board does not match the sender&apos;s</translation>
    </message>
    <message>
        <source>[%1] %2</source>
        <translation>[%1] %2</translation>
    </message>
    <message>
        <source>元に戻す（%1）</source>
        <translation>Undo (%1)</translation>
    </message>
    <message>
        <source>やり直し（%1）</source>
        <translation>Redo (%1)</translation>
    </message>
    <message>
        <source>%1は先に届いた「%2」の変更と重なったため取り消しました</source>
        <translation>%1 was taken back: it overlapped the change from &quot;%2&quot; that arrived first</translation>
    </message>
    <message>
        <source>別の席</source>
        <translation>another seat</translation>
    </message>
    <message>
        <source>この変更は部屋の盤面に書けないため、部屋に送りませんでした。</source>
        <translation>This change cannot be made on the room&apos;s board, so it was not sent to the room.</translation>
    </message>
    <message>
        <source>マップの画像が%1を超えるため、部屋には送りません。</source>
        <translation>The map picture is larger than %1 and is not sent to the room.</translation>
    </message>
    <message>
        <source>マップの画像を部屋から受け取れませんでした：%1</source>
        <translation>Could not receive the map picture from the room: %1</translation>
    </message>
    <message>
        <source>部屋から受け取ったマップの画像が壊れていたため、使いません。</source>
        <translation>The map picture received from the room was damaged and is not used.</translation>
    </message>
    <message>
        <source>マップの画像を保存できません：%1</source>
        <translation>Cannot save the map picture: %1</translation>
    </message>
</context>
<context>
    <name>RoomSettings</name>
    <message>
        <source>保管庫が見つかりません</source>
        <translation>no keyring found</translation>
    </message>
    <message>
        <source>デスクトップの鍵の保管庫に届かないため、パスワードは保存しませんでした（%1）。次に接続するときにもう一度入力してください。</source>
        <translation>The desktop&apos;s keyring could not be reached, so the password was not saved (%1). Please enter it again when you next connect.</translation>
    </message>
</context>
<context>
    <name>RoomText</name>
    <message>
        <source>手順が大きすぎます（%1）。</source>
        <translation>The step is too large (%1).</translation>
    </message>
    <message>
        <source>手順の形式ではありません。</source>
        <translation>This is not a step.</translation>
    </message>
    <message>
        <source>手順に「%1」がありません。</source>
        <translation>The step has no &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>手順の「%1」が数値ではありません。</source>
        <translation>The step&apos;s &quot;%1&quot; is not a number.</translation>
    </message>
    <message>
        <source>手順の「%1」が範囲外です。</source>
        <translation>The step&apos;s &quot;%1&quot; is out of range.</translation>
    </message>
    <message>
        <source>手順の「%1」が長すぎます。</source>
        <translation>The step&apos;s &quot;%1&quot; is too long.</translation>
    </message>
    <message>
        <source>手順の熱の値が読めません。</source>
        <translation>The step&apos;s heat cannot be read.</translation>
    </message>
    <message>
        <source>手順のマップの画像の名前が読めません。</source>
        <translation>The step&apos;s map picture name cannot be read.</translation>
    </message>
    <message>
        <source>手順の盤面の検査値が読めません。</source>
        <translation>The step&apos;s board hash cannot be read.</translation>
    </message>
    <message>
        <source>手順の盤面には見出しの行が一つだけあるはずです。</source>
        <translation>A step&apos;s board must have exactly one header line.</translation>
    </message>
    <message>
        <source>手順の盤面に駒%1の行が二つあります。</source>
        <translation>The step&apos;s board has two lines for piece %1.</translation>
    </message>
    <message>
        <source>手順の種類「%1」が分かりません。</source>
        <translation>Unknown kind of step &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>手順に席の名前がありません。</source>
        <translation>The step has no seat name.</translation>
    </message>
    <message>
        <source>手順が運ばない駒を片付けています。</source>
        <translation>The step puts away a piece it does not carry.</translation>
    </message>
    <message>
        <source>部屋の最初の盤面に駒が揃っていません。</source>
        <translation>The room&apos;s first board does not have every piece.</translation>
    </message>
    <message>
        <source>部屋の記録の行が長すぎます。</source>
        <translation>A line of the room&apos;s record is too long.</translation>
    </message>
    <message>
        <source>部屋の盤面に駒が揃っていません。</source>
        <translation>The room&apos;s board does not have every piece.</translation>
    </message>
    <message>
        <source>部屋の盤面が検査値と合いません。</source>
        <translation>The room&apos;s board does not match its hash.</translation>
    </message>
</context>
<context>
    <name>RunAside</name>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
</context>
<context>
    <name>SaveBoardLog</name>
    <message>
        <source>盤面ログファイル保存</source>
        <translation>Save board log file</translation>
    </message>
    <message>
        <source>ﾛｸﾞﾌｧｲﾙ(*.log)|*.log</source>
        <translation>Log files (*.log)|*.log</translation>
    </message>
    <message>
        <source>盤面ログファイルの保存を中止しました。</source>
        <translation>Saving the board log file was cancelled.</translation>
    </message>
    <message>
        <source>盤面ログファイル名が指定されていません。</source>
        <translation>No board log file name is given.</translation>
    </message>
    <message>
        <source>上書きしてもよろしいですか？</source>
        <translation>Overwrite the file?</translation>
    </message>
    <message>
        <source>ログファイル上書き確認</source>
        <translation>Overwrite log file</translation>
    </message>
    <message>
        <source>
（行動記録「%1」も上書きされます。）</source>
        <translation>
(The game record &quot;%1&quot; is overwritten too.)</translation>
    </message>
    <message>
        <source>行動記録「%1」を上書きしてもよろしいですか？</source>
        <translation>Overwrite the game record &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>盤面情報を記録しました。</source>
        <translation>The board has been saved.</translation>
    </message>
    <message>
        <source>ログファイル保存完了</source>
        <translation>Log file saved</translation>
    </message>
    <message>
        <source>盤面保存</source>
        <translation>Save board</translation>
    </message>
    <message>
        <source>盤面ログファイルを保存できませんでした。
%1
理由：%2
既存のファイルは変更されていません。</source>
        <translation>The board log file could not be saved.
%1
Reason: %2
The existing file has not been changed.</translation>
    </message>
    <message>
        <source>ログファイル保存エラー</source>
        <translation>Log file not saved</translation>
    </message>
</context>
<context>
    <name>SecretStoreSeam</name>
    <message>
        <source>デスクトップの鍵の保管庫から答えがありません。</source>
        <translation>The desktop&apos;s keyring does not answer.</translation>
    </message>
</context>
<context>
    <name>UserSettings</name>
    <message>
        <source>ウィンドウの設定ファイル「%1」は%2を超えるため読み込まず、「%3」に移しました。ウィンドウの大きさと倍率は既定で始めます。</source>
        <translation>The window settings file &quot;%1&quot; is larger than %2: it was not read and was moved to &quot;%3&quot;. The window starts at its default size and zoom.</translation>
    </message>
    <message>
        <source>ウィンドウの設定ファイル「%1」は通常のファイルではないため読み込まず、「%2」に移しました。ウィンドウの大きさと倍率は既定で始めます。</source>
        <translation>The window settings file &quot;%1&quot; is not an ordinary file: it was not read and was moved to &quot;%2&quot;. The window starts at its default size and zoom.</translation>
    </message>
    <message>
        <source>ウィンドウの設定ファイル「%1」は%2を超えるため読み込みません。ウィンドウの大きさと倍率は既定で始めます。</source>
        <translation>The window settings file &quot;%1&quot; is larger than %2 and is not read. The window starts at its default size and zoom.</translation>
    </message>
    <message>
        <source>ウィンドウの設定ファイル「%1」は通常のファイルではないため読み込みません。ウィンドウの大きさと倍率は既定で始めます。</source>
        <translation>The window settings file &quot;%1&quot; is not an ordinary file and is not read. The window starts at its default size and zoom.</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>Qt %1</source>
        <translation>Qt %1</translation>
    </message>
    <message>
        <source>libjpeg-turbo %1</source>
        <translation>libjpeg-turbo %1</translation>
    </message>
    <message>
        <source>libpng %1</source>
        <translation>libpng %1</translation>
    </message>
    <message>
        <source>Fontconfig %1</source>
        <translation>Fontconfig %1</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Gearhold Ver.%1</source>
        <translation>Gearhold Ver.%1</translation>
    </message>
    <message>
        <source>ヘクスマップのメック戦ボードゲームの盤面と記録の補助ソフト</source>
        <translation>A board and bookkeeping aid for a hex-map mech wargame</translation>
    </message>
    <message>
        <source>使用しているライブラリ：
%1</source>
        <translation>Libraries used:
%1</translation>
    </message>
</context>
<context>
    <name>frmConnect</name>
    <message>
        <source>ネット対戦：接続</source>
        <translation>Network play: connect</translation>
    </message>
    <message>
        <source>サーバーのアドレスです。nats://ホスト名:ポート番号、暗号化するときは tls://ホスト名:ポート番号と書きます。</source>
        <translation>The server&apos;s address: nats://host:port, or tls://host:port for an encrypted connection.</translation>
    </message>
    <message>
        <source>同じルーム名で接続したプレイヤーが一つの盤面を共有します。</source>
        <translation>Players who connect with the same room name share one board.</translation>
    </message>
    <message>
        <source>ほかのプレイヤーに見える名前です。</source>
        <translation>The name the other players see.</translation>
    </message>
    <message>
        <source>サーバーが求めるときだけ、パスワードかトークンを入力します。</source>
        <translation>Enter a password or token only when the server asks for one.</translation>
    </message>
    <message>
        <source>パスワードを保存する</source>
        <translation>Save the password</translation>
    </message>
    <message>
        <source>パスワードはデスクトップの鍵の保管庫に保存します。ファイルには書きません。</source>
        <translation>The password is kept in the desktop&apos;s keyring, never written to a file.</translation>
    </message>
    <message>
        <source>パスワードかトークンは、サーバーが求めるときだけ入力してください。</source>
        <translation>Enter a password or token only when the server asks for one.</translation>
    </message>
    <message>
        <source>サーバー(&amp;S)：</source>
        <translation>&amp;Server:</translation>
    </message>
    <message>
        <source>ルーム名(&amp;R)：</source>
        <translation>&amp;Room name:</translation>
    </message>
    <message>
        <source>プレイヤー名(&amp;N)：</source>
        <translation>Player &amp;name:</translation>
    </message>
    <message>
        <source>パスワード(&amp;P)：</source>
        <translation>&amp;Password:</translation>
    </message>
    <message>
        <source>接続</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>frmDamage</name>
    <message>
        <source>GHMW：損害適用ダイアログ</source>
        <translation>GHMW: apply damage</translation>
    </message>
    <message>
        <source>ダメージ適用先</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>ダメージ適用</source>
        <translation>Apply damage</translation>
    </message>
    <message>
        <source>ダメージ修正</source>
        <translation>Correct</translation>
    </message>
    <message>
        <source>弾薬消費</source>
        <translation>Use ammo</translation>
    </message>
    <message>
        <source>適用終了</source>
        <translation>Done</translation>
    </message>
</context>
<context>
    <name>frmDirSet</name>
    <message>
        <source>GHMW：フォルダ設定</source>
        <translation>GHMW: folder setting</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>設定ファイル「%1」に書き込めませんでした。
%2</source>
        <translation>The settings file &quot;%1&quot; could not be written.
%2</translation>
    </message>
    <message>
        <source>フォルダ設定</source>
        <translation>Folder setting</translation>
    </message>
</context>
<context>
    <name>frmGrid</name>
    <message>
        <source>グリッド設定</source>
        <translation>Hex grid</translation>
    </message>
    <message>
        <source>クリックするヘクス</source>
        <translation>Hexes to click</translation>
    </message>
    <message>
        <source>位置：(00000.0, 00000.0) px</source>
        <translation>At: (00000.0, 00000.0) px</translation>
    </message>
    <message>
        <source>マップでクリック</source>
        <translation>Click on map</translation>
    </message>
    <message>
        <source>半ヘクス下がっている列</source>
        <translation>Columns half a hex lower</translation>
    </message>
    <message>
        <source>偶数の列（0201 が 0101 より下）</source>
        <translation>Even columns (0201 below 0101)</translation>
    </message>
    <message>
        <source>奇数の列（0101 が 0201 より下）</source>
        <translation>Odd columns (0101 below 0201)</translation>
    </message>
    <message>
        <source>グリッドの値（1つ目のヘクスの中心と間隔）</source>
        <translation>Grid values (first hex centre and spacing)</translation>
    </message>
    <message>
        <source>中心 X</source>
        <translation>Centre X</translation>
    </message>
    <message>
        <source>中心 Y</source>
        <translation>Centre Y</translation>
    </message>
    <message>
        <source>列の間隔</source>
        <translation>Column spacing</translation>
    </message>
    <message>
        <source>行の間隔</source>
        <translation>Row spacing</translation>
    </message>
    <message>
        <source>グリッドを表示</source>
        <translation>Show the grid</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>グリッドを削除</source>
        <translation>Delete grid</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>列の間隔 %1 px、行の間隔 %2 px</source>
        <translation>Columns %1 px apart, rows %2 px apart</translation>
    </message>
    <message>
        <source>グリッドはまだ決まっていません。</source>
        <translation>No grid is set yet.</translation>
    </message>
    <message>
        <source>位置：未指定</source>
        <translation>At: not clicked</translation>
    </message>
    <message>
        <source>位置：(%1, %2) px</source>
        <translation>At: (%1, %2) px</translation>
    </message>
    <message>
        <source>マップ上で離れた3つ以上のヘクスの中心をクリックし、その番号（例：0805）を入力して下さい。グリッドはすべての点に合わせて決まり、点ごとにヘクスの中心からのずれが表示されます。複数のシートの盤では番号の前にシートの文字を付けて下さい（例：B0805）。グリッドの値を直接入力することもできます。</source>
        <translation>Click the centres of three or more hexes far apart on the map and type their numbers (e.g. 0805). The grid is fitted to all the points, and each point&apos;s miss from its hex centre is shown. On a board of several sheets, put the sheet&apos;s letter before the number (e.g. B0805). You can also type the grid&apos;s values.</translation>
    </message>
    <message>
        <source>点を追加</source>
        <translation>Add point</translation>
    </message>
    <message>
        <source>ヘクスの並び</source>
        <translation>Hex layout</translation>
    </message>
    <message>
        <source>列に並ぶ（上辺が平ら）</source>
        <translation>In columns (flat top)</translation>
    </message>
    <message>
        <source>行に並ぶ（上が尖る）</source>
        <translation>In rows (pointed top)</translation>
    </message>
    <message>
        <source>複数のシートの盤で、1枚のシートの最後のヘクスの番号（どのシートも 0101 から）</source>
        <translation>On a board of several sheets, the number of a sheet&apos;s last hex (every sheet starts at 0101)</translation>
    </message>
    <message>
        <source>傾き（時計回り）</source>
        <translation>Turn (clockwise)</translation>
    </message>
    <message>
        <source>シートの最後のヘクス</source>
        <translation>Last hex of a sheet</translation>
    </message>
    <message>
        <source>%1つ目の番号</source>
        <translation>Number %1</translation>
    </message>
    <message>
        <source>ずれ %1 px</source>
        <translation>Miss %1 px</translation>
    </message>
    <message>
        <source>2つの点ではスキャンの傾きもずれも分かりません。3つ目のヘクスもクリックして下さい。</source>
        <translation>Two points cannot show whether the scan is turned or stretched. Please click a third hex too.</translation>
    </message>
    <message>
        <source>半ヘクス右にずれている行</source>
        <translation>Rows shifted half a hex right</translation>
    </message>
    <message>
        <source>偶数の行（0102 が 0101 より右）</source>
        <translation>Even rows (0102 right of 0101)</translation>
    </message>
    <message>
        <source>奇数の行（0101 が 0102 より右）</source>
        <translation>Odd rows (0101 right of 0102)</translation>
    </message>
    <message>
        <source>列の間隔 %1 px、行の間隔 %2 px、傾き %3°（シート %4 枚）</source>
        <translation>Column pitch %1 px, row pitch %2 px, turn %3° (%4 sheets)</translation>
    </message>
    <message>
        <source>%1：%2 ずれ %3 px</source>
        <translation>%1: %2 miss %3 px</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>グリッドの変更が保存されていません。保存しますか？</source>
        <translation>The grid changes are not saved. Save them?</translation>
    </message>
    <message>
        <source>グリッドが決まっていません。離れた3つ以上のヘクスの中心をクリックし、その番号を入力して下さい。</source>
        <translation>No grid yet. Click the centres of three or more hexes far apart and type their numbers.</translation>
    </message>
</context>
<context>
    <name>frmKeys</name>
    <message>
        <source>キー操作</source>
        <translation>Keys and mouse</translation>
    </message>
    <message>
        <source>マップか駒にフォーカスがあるとき（リストで選んだ駒に働きます）</source>
        <translation>With the map or a counter in focus (acts on the piece chosen in the list)</translation>
    </message>
    <message>
        <source>1～6（数字キー）</source>
        <translation>1–6 (digit keys)</translation>
    </message>
    <message>
        <source>向きのマーカーを1～6の方向へ（1が真上、時計回り）</source>
        <translation>Facing marker to side 1–6 (1 straight up, clockwise)</translation>
    </message>
    <message>
        <source>Shift＋1～6（数字キー）</source>
        <translation>Shift+1–6 (digit keys)</translation>
    </message>
    <message>
        <source>捻りのマーカーを1～6の方向へ</source>
        <translation>Twist marker to side 1–6</translation>
    </message>
    <message>
        <source>Ctrl＋1～6、Alt＋1～6</source>
        <translation>Ctrl+1–6, Alt+1–6</translation>
    </message>
    <message>
        <source>何もしません</source>
        <translation>Nothing</translation>
    </message>
    <message>
        <source>テンキー1～6（Num Lock オン）</source>
        <translation>Keypad 1–6 (Num Lock on)</translation>
    </message>
    <message>
        <source>向きのマーカーを1～6の方向へ</source>
        <translation>Facing marker to side 1–6</translation>
    </message>
    <message>
        <source>Shift＋テンキー1～6、テンキー1～6（Num Lock オフ）</source>
        <translation>Shift+keypad 1–6, keypad 1–6 (Num Lock off)</translation>
    </message>
    <message>
        <source>End、↓、Page Down、←、→</source>
        <translation>End, ↓, Page Down, ←, →</translation>
    </message>
    <message>
        <source>捻りのマーカーを1、2、3、4、6の方向へ（Num Lock オフのテンキーと同じ）</source>
        <translation>Twist marker to side 1, 2, 3, 4, 6 (as the keypad with Num Lock off)</translation>
    </message>
    <message>
        <source>テンキー7（Num Lock オン）</source>
        <translation>Keypad 7 (Num Lock on)</translation>
    </message>
    <message>
        <source>熱を1上げます</source>
        <translation>Raises the heat by 1</translation>
    </message>
    <message>
        <source>テンキー8（Num Lock オン）</source>
        <translation>Keypad 8 (Num Lock on)</translation>
    </message>
    <message>
        <source>熱を1下げます</source>
        <translation>Lowers the heat by 1</translation>
    </message>
    <message>
        <source>↑、Home、Page Up、テンキー7～9（Num Lock オフ）</source>
        <translation>↑, Home, Page Up, keypad 7–9 (Num Lock off)</translation>
    </message>
    <message>
        <source>Shift を押している間（グリッドがあるとき）</source>
        <translation>While Shift is held (with a grid)</translation>
    </message>
    <message>
        <source>選んだ駒からマウスの下のヘクスまでの線と距離を表示します</source>
        <translation>Shows the line and range from the chosen piece to the hex under the mouse</translation>
    </message>
    <message>
        <source>熱状態表にフォーカスがあるとき（ポインタ「→」をクリック）</source>
        <translation>With the heat scale in focus (click its pointer &quot;→&quot;)</translation>
    </message>
    <message>
        <source>↑、テンキー＋</source>
        <translation>↑, keypad +</translation>
    </message>
    <message>
        <source>↓、テンキー－</source>
        <translation>↓, keypad −</translation>
    </message>
    <message>
        <source>テンキー7（Num Lock オン）、テンキー8（Num Lock オフ）</source>
        <translation>Keypad 7 (Num Lock on), keypad 8 (Num Lock off)</translation>
    </message>
    <message>
        <source>テンキー8（Num Lock オン）、テンキー2（Num Lock オフ）</source>
        <translation>Keypad 8 (Num Lock on), keypad 2 (Num Lock off)</translation>
    </message>
    <message>
        <source>マウス</source>
        <translation>Mouse</translation>
    </message>
    <message>
        <source>マップをクリック（どのボタンでも）</source>
        <translation>Click on the map (any button)</translation>
    </message>
    <message>
        <source>選んだ駒をそこに置きます（マーカーは駒の下に集まります）</source>
        <translation>Places the chosen piece there (its markers gather under it)</translation>
    </message>
    <message>
        <source>駒をクリック</source>
        <translation>Click a counter</translation>
    </message>
    <message>
        <source>その駒を選びます</source>
        <translation>Chooses that piece</translation>
    </message>
    <message>
        <source>駒をドラッグ</source>
        <translation>Drag a counter</translation>
    </message>
    <message>
        <source>マップ上で離すとそこへ置きます</source>
        <translation>Let go on the map: places it there</translation>
    </message>
    <message>
        <source>ドラッグをマップの外か元の位置で離す、ドラッグ中に Esc</source>
        <translation>Let a drag go off the map or on its own place; Esc during a drag</translation>
    </message>
    <message>
        <source>何も動きません</source>
        <translation>Nothing moves</translation>
    </message>
    <message>
        <source>リストの駒をダブルクリック</source>
        <translation>Double-click a piece in the list</translation>
    </message>
    <message>
        <source>その駒が見えるようにマップを縦にスクロールします</source>
        <translation>Scrolls the map up or down to show that piece</translation>
    </message>
    <message>
        <source>ホイール</source>
        <translation>Wheel</translation>
    </message>
    <message>
        <source>マップを縦にスクロールします（縦にマップ全体が見えているときは動きません）</source>
        <translation>Scrolls the map up or down (not while the whole height is in view)</translation>
    </message>
    <message>
        <source>Shift＋ホイール</source>
        <translation>Shift+wheel</translation>
    </message>
    <message>
        <source>マップを横にスクロールします（横にマップ全体が見えているときは動きません）</source>
        <translation>Scrolls the map sideways (not while the whole width is in view)</translation>
    </message>
    <message>
        <source>Ctrl＋ホイール</source>
        <translation>Ctrl+wheel</translation>
    </message>
    <message>
        <source>マウスの位置を中心に拡大・縮小します</source>
        <translation>Zooms in or out around the mouse</translation>
    </message>
    <message>
        <source>駒の上でマウスを止める（グリッドがあるとき）</source>
        <translation>Rest the mouse on a counter (with a grid)</translation>
    </message>
    <message>
        <source>名前、ヘクス、向きと、選んだ駒からの距離を表示します</source>
        <translation>Shows its name, hex, facing and range from the chosen piece</translation>
    </message>
    <message>
        <source>ウィンドウ</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>Ctrl＋M</source>
        <translation>Ctrl+M</translation>
    </message>
    <message>
        <source>マップ選択</source>
        <translation>Select map</translation>
    </message>
    <message>
        <source>Ctrl＋S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>盤面保存</source>
        <translation>Save board</translation>
    </message>
    <message>
        <source>Ctrl＋O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>盤面再現</source>
        <translation>Restore board</translation>
    </message>
    <message>
        <source>Ctrl＋Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Ctrl＋Y、Ctrl＋Shift＋Z</source>
        <translation>Ctrl+Y, Ctrl+Shift+Z</translation>
    </message>
    <message>
        <source>やり直し</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Ctrl＋＋、Ctrl＋=</source>
        <translation>Ctrl++, Ctrl+=</translation>
    </message>
    <message>
        <source>拡大します</source>
        <translation>Zooms in</translation>
    </message>
    <message>
        <source>Ctrl＋－</source>
        <translation>Ctrl+−</translation>
    </message>
    <message>
        <source>縮小します</source>
        <translation>Zooms out</translation>
    </message>
    <message>
        <source>Ctrl＋0</source>
        <translation>Ctrl+0</translation>
    </message>
    <message>
        <source>100%で表示します</source>
        <translation>Shows the map at 100 %</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>このソフトを終了します（駒のドラッグ中はドラッグを取り消します）</source>
        <translation>Ends the program (during a counter drag, cancels the drag)</translation>
    </message>
    <message>
        <source>Tab、Shift＋Tab</source>
        <translation>Tab, Shift+Tab</translation>
    </message>
    <message>
        <source>次、前のコントロールへフォーカスを移します</source>
        <translation>Moves the focus to the next or previous control</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>働き</source>
        <translation>Effect</translation>
    </message>
</context>
<context>
    <name>frmMap</name>
    <message>
        <source>マップ選択</source>
        <translation>Select map</translation>
    </message>
    <message>
        <source>バトルに使用するマップを選択します。</source>
        <translation>Selects the map for the battle.</translation>
    </message>
    <message>
        <source>状況終了</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>このソフトを終了させます。</source>
        <translation>Ends this program.</translation>
    </message>
    <message>
        <source>盤面保存</source>
        <translation>Save board</translation>
    </message>
    <message>
        <source>現在の盤面を保存します。</source>
        <translation>Saves the current board.</translation>
    </message>
    <message>
        <source>盤面再現</source>
        <translation>Restore board</translation>
    </message>
    <message>
        <source>以前の盤面を読み出します。</source>
        <translation>Reads back an earlier board.</translation>
    </message>
    <message>
        <source>捻り消去</source>
        <translation>Clear twists</translation>
    </message>
    <message>
        <source>機体の捻りのマーカーを全て消去します。</source>
        <translation>Clears every twist marker.</translation>
    </message>
    <message>
        <source>向き消去</source>
        <translation>Clear facings</translation>
    </message>
    <message>
        <source>機体の向きのマーカーを全て消去します。</source>
        <translation>Clears every facing marker.</translation>
    </message>
    <message>
        <source>全駒片付け</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>マップ上の全ての駒を片付けます。</source>
        <translation>Takes every piece off the map.</translation>
    </message>
    <message>
        <source>指定駒片付け</source>
        <translation>Clear piece</translation>
    </message>
    <message>
        <source>指定した駒をマップ上から片付けます。</source>
        <translation>Takes the chosen piece off the map.</translation>
    </message>
    <message>
        <source>名前変更</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>リスト内の任意の機体の名前を変更します。</source>
        <translation>Renames any piece in the list.</translation>
    </message>
    <message>
        <source>フォルダ設定</source>
        <translation>Set folder</translation>
    </message>
    <message>
        <source>機体登録</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>機体にメックのデータを登録します。</source>
        <translation>Registers a mech&apos;s data to a piece.</translation>
    </message>
    <message>
        <source>データ参照</source>
        <translation>Unit data</translation>
    </message>
    <message>
        <source>機体データを参照します。</source>
        <translation>Shows a piece&apos;s unit data.</translation>
    </message>
    <message>
        <source>損害適用</source>
        <translation>Apply damage</translation>
    </message>
    <message>
        <source>メニュー</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>メック</source>
        <translation>Mechs</translation>
    </message>
    <message>
        <source>機体データ</source>
        <translation>Unit data</translation>
    </message>
    <message>
        <source>編集</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>やり直し</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>行動記録</source>
        <translation>Game record</translation>
    </message>
    <message>
        <source>グリッド線</source>
        <translation>Grid lines</translation>
    </message>
    <message>
        <source>グリッドファイル %1 が読めません。グリッドなしで表示します。
%2</source>
        <translation>The grid file %1 cannot be read. The map is shown without a grid.
%2</translation>
    </message>
    <message>
        <source>マップが表示されていません。先にマップを選択して下さい。</source>
        <translation>No map is shown. Select a map first.</translation>
    </message>
    <message>
        <source>グリッドファイルを保存できません。
%1</source>
        <translation>The grid file cannot be saved.
%1</translation>
    </message>
    <message>
        <source>グリッドファイルを削除できません。</source>
        <translation>The grid file cannot be deleted.</translation>
    </message>
    <message numerus="yes">
        <source>%nヘクス</source>
        <translation>
            <numerusform>%n hex</numerusform>
            <numerusform>%n hexes</numerusform>
        </translation>
    </message>
    <message>
        <source>＋</source>
        <translation>＋</translation>
    </message>
    <message>
        <source>ターンをカウントします。</source>
        <translation>Counts a turn.</translation>
    </message>
    <message>
        <source>－</source>
        <translation>－</translation>
    </message>
    <message>
        <source>ターン数をひとつ戻します。</source>
        <translation>Goes back one turn.</translation>
    </message>
    <message>
        <source>熱状態表</source>
        <translation>Heat scale</translation>
    </message>
    <message>
        <source>→</source>
        <translation>→</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>View</translation>
    </message>
    <message>
        <source>全体表示</source>
        <translation>Fit to window</translation>
    </message>
    <message>
        <source>全体図</source>
        <translation>Overview</translation>
    </message>
    <message>
        <source>言語 / Language</source>
        <translation>Language / 言語</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>表示の言語を設定ファイルに残せませんでした。</source>
        <translation>The language could not be kept in the settings file.</translation>
    </message>
    <message>
        <source>次の起動から表示が英語（English）になります。</source>
        <translation>The window will be in English from the next start.</translation>
    </message>
    <message>
        <source>次の起動から表示が日本語になります。</source>
        <translation>The window will be in Japanese (日本語) from the next start.</translation>
    </message>
    <message>
        <source>距離なし（シートのグリッドが揃っていません）</source>
        <translation>No range (the sheets&apos; grids do not line up)</translation>
    </message>
    <message>
        <source>ネット対戦</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>接続…</source>
        <translation>Connect…</translation>
    </message>
    <message>
        <source>切断</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>参加者</source>
        <translation>Players</translation>
    </message>
    <message>
        <source>ルーム「%1」に入れませんでした。</source>
        <translation>Could not join the room &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>ルーム「%1」との接続が切れました。盤面はそのまま残っています。</source>
        <translation>The connection to the room &quot;%1&quot; was lost. The board stays as it is.</translation>
    </message>
    <message>
        <source>参加者：%1</source>
        <translation>Players: %1</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>盤面を画像で保存…</source>
        <translation>Save board as picture…</translation>
    </message>
    <message>
        <source>盤面.png</source>
        <translation>board.png</translation>
    </message>
    <message>
        <source>盤面.jpg</source>
        <translation>board.jpg</translation>
    </message>
    <message>
        <source>記録用紙を印刷…</source>
        <translation>Print record sheet…</translation>
    </message>
    <message>
        <source>記録用紙の印刷プレビュー…</source>
        <translation>Record sheet print preview…</translation>
    </message>
    <message>
        <source>記録用紙をPDFに保存…</source>
        <translation>Save record sheet as PDF…</translation>
    </message>
    <message>
        <source>全機体の記録用紙を印刷…</source>
        <translation>Print all record sheets…</translation>
    </message>
    <message>
        <source>全機体の記録用紙の印刷プレビュー…</source>
        <translation>All record sheets print preview…</translation>
    </message>
    <message>
        <source>全機体の記録用紙をPDFに保存…</source>
        <translation>Save all record sheets as PDF…</translation>
    </message>
    <message>
        <source>機体データが登録された機体がありません。</source>
        <translation>No piece has unit data registered.</translation>
    </message>
    <message>
        <source>記録用紙.pdf</source>
        <translation>record sheets.pdf</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>キー操作</source>
        <translation>Keys and mouse</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>「マップ選択」でマップを開きます。</source>
        <translation>Open a map with &quot;Select map&quot;.</translation>
    </message>
</context>
<context>
    <name>frmName</name>
    <message>
        <source>GHMW：名前の変更</source>
        <translation>GHMW: rename</translation>
    </message>
    <message>
        <source>変更する名前を入力して下さい。</source>
        <translation>Enter the new name.</translation>
    </message>
    <message>
        <source>駒の色を選択できます。</source>
        <translation>Choose the piece&apos;s colour.</translation>
    </message>
    <message>
        <source>駒のマークを入力して下さい。</source>
        <translation>Enter the piece&apos;s mark.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>frmOverview</name>
    <message>
        <source>全体図</source>
        <translation>Overview</translation>
    </message>
</context>
<context>
    <name>frmPicture</name>
    <message>
        <source>倍率</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>100 %</source>
        <translation>100 %</translation>
    </message>
    <message>
        <source>表示中の倍率（%1 %）</source>
        <translation>The view&apos;s zoom (%1 %)</translation>
    </message>
    <message>
        <source>範囲</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>マップ全体</source>
        <translation>Whole map</translation>
    </message>
    <message>
        <source>表示中の部分</source>
        <translation>Part in view</translation>
    </message>
    <message>
        <source>形式</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>PNG</source>
        <translation>PNG</translation>
    </message>
    <message>
        <source>JPEG</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <source>JPEG（ファイルサイズの上限つき）</source>
        <translation>JPEG within a file size</translation>
    </message>
    <message>
        <source>上限：</source>
        <translation>Limit:</translation>
    </message>
    <message>
        <source> MB</source>
        <translation> MB</translation>
    </message>
    <message>
        <source>保存…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>画像の大きさ：%1</source>
        <translation>Picture size: %1</translation>
    </message>
</context>
<context>
    <name>frmRecord</name>
    <message>
        <source>行動記録</source>
        <translation>Game record</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>全ての駒</source>
        <translation>All pieces</translation>
    </message>
    <message>
        <source>印刷…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>PDFに保存…</source>
        <translation>Save as PDF…</translation>
    </message>
    <message>
        <source>行動記録.pdf</source>
        <translation>game record.pdf</translation>
    </message>
</context>
<context>
    <name>frmRegist</name>
    <message>
        <source>GHMW：機体データ登録</source>
        <translation>GHMW: register unit data</translation>
    </message>
    <message>
        <source>機体登録</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>機体に機体データを登録します。</source>
        <translation>Registers the unit data to the piece.</translation>
    </message>
    <message>
        <source>登録削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>登録データを削除します。</source>
        <translation>Deletes the registered data.</translation>
    </message>
    <message>
        <source>機体参照</source>
        <translation>View</translation>
    </message>
    <message>
        <source>登録されたデータを参照します。</source>
        <translation>Shows the registered data.</translation>
    </message>
    <message>
        <source>登録終了</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>機体のデータ登録を終了します。</source>
        <translation>Ends the registration.</translation>
    </message>
    <message>
        <source>データファイルがない為、データが読み込めません。</source>
        <translation>There is no catalogue file, so no data can be read.</translation>
    </message>
</context>
<context>
    <name>frmSeats</name>
    <message>
        <source>参加者</source>
        <translation>Players</translation>
    </message>
    <message>
        <source>お知らせ</source>
        <translation>Notices</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>ルーム「%1」：接続中</source>
        <translation>Room &quot;%1&quot;: connected</translation>
    </message>
    <message>
        <source>ルーム「%1」：再接続中…</source>
        <translation>Room &quot;%1&quot;: reconnecting…</translation>
    </message>
    <message>
        <source>ルームに入っていません</source>
        <translation>Not in a room</translation>
    </message>
    <message>
        <source>ルーム「%1」：接続しています…</source>
        <translation>Room &quot;%1&quot;: connecting…</translation>
    </message>
</context>
<context>
    <name>frmShow</name>
    <message>
        <source>終了</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>データ参照を終了します。</source>
        <translation>Closes the unit data.</translation>
    </message>
    <message>
        <source>印刷…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>プレビュー…</source>
        <translation>Preview…</translation>
    </message>
    <message>
        <source>PDFに保存…</source>
        <translation>PDF…</translation>
    </message>
    <message>
        <source>この機体の記録用紙を印刷します。</source>
        <translation>Prints this piece&apos;s record sheet.</translation>
    </message>
    <message>
        <source>この機体の記録用紙を印刷プレビューで表示します。</source>
        <translation>Shows this piece&apos;s record sheet in a print preview.</translation>
    </message>
    <message>
        <source>この機体の記録用紙をPDFファイルに保存します。</source>
        <translation>Saves this piece&apos;s record sheet as a PDF file.</translation>
    </message>
</context>
</TS>
