<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AboutBox</name>
    <message>
        <source>About LMVX63</source>
        <translation>关于 LMVX63</translation>
    </message>
    <message>
        <source>LMVX63 Utility</source>
        <translation>LMVX63 Utility</translation>
    </message>
    <message>
        <source>Version 1.26</source>
        <translation>版本 1.26</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>BeepWindow</name>
    <message>
        <source>LMVX63 Beep</source>
        <translation>LMVX63 蜂鸣</translation>
    </message>
    <message>
        <source>Beep Option Test</source>
        <translation>蜂鸣测试</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>End</source>
        <translation>结束</translation>
    </message>
    <message>
        <source>Beep Options</source>
        <translation>蜂鸣选项</translation>
    </message>
    <message>
        <source>Single Beep</source>
        <translation>单次蜂鸣</translation>
    </message>
    <message>
        <source>Beep Interval On/Off</source>
        <translation>间歇蜂鸣</translation>
    </message>
    <message>
        <source>Beep Persist</source>
        <translation>持续蜂鸣</translation>
    </message>
    <message>
        <source>Volume from 0 - 128</source>
        <translation>音量 0 - 128</translation>
    </message>
    <message>
        <source>Set buzzer volume</source>
        <translation>设置蜂鸣器音量</translation>
    </message>
    <message>
        <source>Set key beep Volume</source>
        <translation>设置按键音量</translation>
    </message>
    <message>
        <source>beep off</source>
        <translation>关闭蜂鸣</translation>
    </message>
    <message>
        <source>Buzzer Volume Setting</source>
        <translation>设置蜂鸣器音量</translation>
    </message>
    <message>
        <source>Beep Volume Setting</source>
        <translation>设置按键音量</translation>
    </message>
    <message>
        <source>Can&apos;t Over 128 </source>
        <translation>不能超过 128</translation>
    </message>
    <message>
        <source>The volume must be a number from 0 to 128.</source>
        <translation>音量必须是 0 到 128 之间的数字。</translation>
    </message>
    <message>
        <source>The buzzer volume &quot;%1&quot; is not a number from 0 to 128; it stays %2.</source>
        <translation>蜂鸣器音量“%1”不是 0 到 128 之间的数字；保持为 %2。</translation>
    </message>
    <message>
        <source>The key beep volume &quot;%1&quot; is not a number from 0 to 128; it stays %2.</source>
        <translation>按键音量“%1”不是 0 到 128 之间的数字；保持为 %2。</translation>
    </message>
    <message>
        <source>The configuration holds a volume the keyboard does not take:</source>
        <translation>配置中有键盘不接受的音量：</translation>
    </message>
    <message>
        <source>The box shows 128 instead; send it, or change it.</source>
        <translation>输入框改为显示 128；请发送该值或修改它。</translation>
    </message>
</context>
<context>
    <name>CardReaderWindow</name>
    <message>
        <source>Track1 Enable</source>
        <translation>启用磁道 1</translation>
    </message>
    <message>
        <source>Track2 Enable</source>
        <translation>启用磁道 2</translation>
    </message>
    <message>
        <source>Track3 Enable</source>
        <translation>启用磁道 3</translation>
    </message>
    <message>
        <source>CA Driver ID</source>
        <extracomment>The reader&apos;s own name for this option, kept as it is: what it does is not known, so a translation could only guess.</extracomment>
        <translation>CA Driver ID</translation>
    </message>
    <message>
        <source>MSR SEND SS/ES</source>
        <translation>发送 SS/ES</translation>
    </message>
    <message>
        <source>MSR function</source>
        <translation>MSR 功能</translation>
    </message>
    <message>
        <source>Beep After Good Read</source>
        <translation>读卡成功后蜂鸣</translation>
    </message>
    <message>
        <source>Error Beep</source>
        <translation>错误蜂鸣</translation>
    </message>
    <message>
        <source>Preamble</source>
        <translation>前导码</translation>
    </message>
    <message>
        <source>Postamble</source>
        <translation>后导码</translation>
    </message>
    <message>
        <source>Track1 Preamble</source>
        <translation>磁道 1 前导码</translation>
    </message>
    <message>
        <source>Track1 Postamble</source>
        <translation>磁道 1 后导码</translation>
    </message>
    <message>
        <source>Track2 Preamble</source>
        <translation>磁道 2 前导码</translation>
    </message>
    <message>
        <source>Track2 Postamble</source>
        <translation>磁道 2 后导码</translation>
    </message>
    <message>
        <source>Track3 Preamble</source>
        <translation>磁道 3 前导码</translation>
    </message>
    <message>
        <source>Track3 Postamble</source>
        <translation>磁道 3 后导码</translation>
    </message>
    <message>
        <source>LMVX63 MsrSetting</source>
        <translation>LMVX63 刷卡器设置</translation>
    </message>
    <message>
        <source>Read Setting</source>
        <translation>读取设置</translation>
    </message>
    <message>
        <source>Preview a swipe...</source>
        <translation>预览刷卡...</translation>
    </message>
    <message>
        <source>What the card reader would type for a test card, with the settings as they now stand in this window</source>
        <translation>按本窗口当前的设置，刷卡器对测试卡会输入的内容</translation>
    </message>
    <message>
        <source>Default Settings</source>
        <translation>默认设置</translation>
    </message>
    <message>
        <source>Msr Pre/Postamble Set</source>
        <translation>设置前/后导码</translation>
    </message>
    <message>
        <source>Save Data</source>
        <translation>保存数据</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Sends the ticked fields and the track options to the card reader now, and keeps them in memory</source>
        <translation>立即将勾选的字段和磁道选项发送到刷卡器，并保留在内存中</translation>
    </message>
    <message>
        <source>Keeps the ticked fields and the track enables in memory, for &quot;ProgramAll&quot; and &quot;WriteFile&quot;, and closes the window; nothing is sent to the card reader now</source>
        <translation>将勾选的字段和磁道启用状态保留在内存中，供“全部编程”和“写入文件”使用，并关闭窗口；此时不会向刷卡器发送任何内容</translation>
    </message>
    <message>
        <source>Keeps the ticked fields and the track enables in memory and closes the window, which ends the program; nothing is sent to the card reader</source>
        <translation>将勾选的字段和磁道启用状态保留在内存中并关闭窗口，程序随之结束；不会向刷卡器发送任何内容</translation>
    </message>
    <message>
        <source>Track Option</source>
        <translation>磁道选项</translation>
    </message>
    <message>
        <source>Can&apos;t Find USB Device </source>
        <translation>找不到 USB 设备</translation>
    </message>
    <message>
        <source>LMVX63 MSR Setting     </source>
        <translation>LMVX63 MSR 设置     </translation>
    </message>
    <message>
        <source>QS7612 USB MSR Setting utility version 1.0</source>
        <translation>QS7612 USB 刷卡器设置工具 1.0 版</translation>
    </message>
    <message>
        <source>LMVX63 USB MSR Setting utility version 1.0</source>
        <translation>LMVX63 USB 刷卡器设置工具 1.0 版</translation>
    </message>
    <message>
        <source>The keyboard did not come back after taking its card reader defaults.</source>
        <translation>键盘在恢复刷卡器默认值后未能重新连接。</translation>
    </message>
    <message>
        <source>Check its cable; the next command tries to open it again.</source>
        <translation>请检查线缆；下一条命令会再次尝试打开键盘。</translation>
    </message>
</context>
<context>
    <name>KeyEditor</name>
    <message>
        <source>Key %1</source>
        <translation>按键 %1</translation>
    </message>
    <message>
        <source>Key lock position %1 (%2)</source>
        <translation>钥匙锁位置 %1（%2）</translation>
    </message>
    <message>
        <source>an empty string</source>
        <translation>空字符串</translation>
    </message>
    <message>
        <source>Now: %1</source>
        <translation>当前：%1</translation>
    </message>
</context>
<context>
    <name>KeyLockEditor</name>
    <message>
        <source>KeyBoardLock</source>
        <translation>键盘钥匙锁</translation>
    </message>
    <message>
        <source>KeyBoard Lock  Define </source>
        <translation>定义钥匙锁</translation>
    </message>
</context>
<context>
    <name>KeyTest</name>
    <message>
        <source>Key Table Match</source>
        <translation>按键表匹配</translation>
    </message>
</context>
<context>
    <name>KeyTestWindow</name>
    <message>
        <source>LMVX63 Test Key Map</source>
        <translation>LMVX63 按键测试</translation>
    </message>
    <message>
        <source>Start Test</source>
        <translation>开始测试</translation>
    </message>
    <message>
        <source>Clear </source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Stop Test</source>
        <translation>停止测试</translation>
    </message>
</context>
<context>
    <name>LegendDialog</name>
    <message>
        <source>%1 now shows &quot;%2&quot;. Name it for what it does in the shop: up to three lines of %3 characters, shown on the key with Legends &gt; Show legends and printed on the legend sheet.</source>
        <translation>%1 当前显示“%2”。请按它在店内的用途命名：最多三行，每行 %3 个字符；通过“标签 &gt; 显示标签”显示在按键上，并打印在标签纸上。</translation>
    </message>
    <message>
        <source>Line &amp;%1:</source>
        <translation>第 &amp;%1 行：</translation>
    </message>
</context>
<context>
    <name>LegendSheet</name>
    <message>
        <source>The key pitch must be from %1 to %2 mm.</source>
        <translation>键距必须在 %1 到 %2 毫米之间。</translation>
    </message>
    <message>
        <source>The insert size must be from %1 mm up to the key pitch (%2 mm).</source>
        <translation>插片尺寸必须在 %1 毫米到键距（%2 毫米）之间。</translation>
    </message>
    <message>
        <source>%1  •  %2  •  inserts %3 × %3 mm on a %4 mm pitch</source>
        <translation>%1  •  %2  •  插片 %3 × %3 毫米，键距 %4 毫米</translation>
    </message>
    <message>
        <source>(settings not saved)</source>
        <translation>（设置未保存）</translation>
    </message>
    <message>
        <source>was not made: </source>
        <translation>未生成：</translation>
    </message>
    <message>
        <source>Key legends: %1</source>
        <translation>按键标签：%1</translation>
    </message>
    <message>
        <source>could not be drawn</source>
        <translation>无法绘制</translation>
    </message>
    <message>
        <source>was not made: the keys do not fit on an A4 page</source>
        <translation>未生成：按键无法放在一张 A4 纸上</translation>
    </message>
</context>
<context>
    <name>LegendSheetDialog</name>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>Save the legend sheet</source>
        <translation>保存标签纸</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF 文件 (*.pdf)</translation>
    </message>
    <message>
        <source>Print legend sheet</source>
        <translation>打印标签纸</translation>
    </message>
    <message>
        <source>One square per key, 8 rows of 5 as on the keyboard, each the size of the paper insert under the keycap. Keys without a legend show their caption in grey. Print at 100% (no &quot;fit to page&quot;) so the squares keep their size.</source>
        <translation>每个按键一个方格，与键盘一样 8 行、每行 5 个，每个方格的大小与键帽下的纸质插片相同。没有标签的按键以灰色显示其键值。请按 100% 打印（不要“适合页面”），以保持方格尺寸。</translation>
    </message>
    <message>
        <source>&amp;Insert size (square):</source>
        <translation>插片尺寸（正方形）(&amp;I)：</translation>
    </message>
    <message>
        <source>Key &amp;pitch:</source>
        <translation>键距(&amp;P)：</translation>
    </message>
    <message>
        <source>&amp;Save as PDF...</source>
        <translation>另存为 PDF(&amp;S)...</translation>
    </message>
    <message>
        <source>P&amp;rint...</source>
        <translation>打印(&amp;R)...</translation>
    </message>
    <message>
        <source>The legend sheet could not be saved.</source>
        <translation>无法保存标签纸。</translation>
    </message>
    <message>
        <source>The legend sheet was saved to %1.</source>
        <translation>标签纸已保存到 %1。</translation>
    </message>
    <message>
        <source>The printer could not be started; nothing was printed.</source>
        <translation>无法启动打印机；未打印任何内容。</translation>
    </message>
    <message>
        <source>The legend sheet needs %1 x %2 mm inside the page margins; choose a larger paper size. Nothing was printed.</source>
        <translation>标签纸需要页边距以内 %1 x %2 毫米的空间；请选择更大的纸张。未打印任何内容。</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>LMVX63 Utility VER1.26</source>
        <translation>LMVX63 Utility VER1.26</translation>
    </message>
    <message>
        <source>KEY LOCK</source>
        <translation>钥匙锁</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;ReadFile</source>
        <translation>读取文件(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;WriteFile</source>
        <translation>写入文件(&amp;W)</translation>
    </message>
    <message>
        <source>ReadFrom&amp;Device</source>
        <translation>从键盘读取(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;TestKey</source>
        <translation>按键测试(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;MsrSetting</source>
        <translation>刷卡器(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;BeepSet</source>
        <translation>蜂鸣(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;ReadAll</source>
        <translation>全部读取(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;ProgramAll</source>
        <translation>全部编程(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>关于(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>退出(&amp;E)</translation>
    </message>
    <message>
        <source>Key Define</source>
        <translation>定义按键</translation>
    </message>
    <message>
        <source>&amp;SingleKeydefine</source>
        <translation>定义单键(&amp;S)</translation>
    </message>
    <message>
        <source>S&amp;tringKeydefine</source>
        <translation>定义字符串(&amp;T)</translation>
    </message>
    <message>
        <source>Key Lock Define</source>
        <translation>定义钥匙锁</translation>
    </message>
    <message>
        <source>&amp;KeyLockDefine</source>
        <translation>定义钥匙锁(&amp;K)</translation>
    </message>
    <message>
        <source>cp</source>
        <translation>cp</translation>
    </message>
    <message>
        <source>&amp;CopySetting</source>
        <translation>复制设置(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;PasteSetting</source>
        <translation>粘贴设置(&amp;P)</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>Read Setting From File</source>
        <translation>从文件读取设置</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Write Setting To File</source>
        <translation>将设置写入文件</translation>
    </message>
    <message>
        <source>ReadKB</source>
        <translation>读取键盘</translation>
    </message>
    <message>
        <source>Prog KB</source>
        <translation>编程键盘</translation>
    </message>
    <message>
        <source>Program Key</source>
        <translation>编程按键</translation>
    </message>
    <message>
        <source>Test Key</source>
        <translation>按键测试</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>The settings have changes that are not saved to a file, and this command replaces them.</source>
        <translation>设置中有尚未保存到文件的更改，而此命令会替换它们。</translation>
    </message>
    <message>
        <source>The settings file could not be loaded; nothing was changed.</source>
        <translation>无法加载设置文件；未做任何更改。</translation>
    </message>
    <message>
        <source>Want To Over Write This File?</source>
        <translation>要覆盖此文件吗？</translation>
    </message>
    <message>
        <source>SaveFile</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>The settings could not be saved.</source>
        <translation>无法保存设置。</translation>
    </message>
    <message>
        <source>The settings were saved, but their legends could not be.</source>
        <translation>设置已保存，但其标签未能保存。</translation>
    </message>
    <message>
        <source>Programming KB</source>
        <translation>正在编程键盘</translation>
    </message>
    <message>
        <source>Programming Settings</source>
        <translation>正在编程设置</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>&amp;Legends</source>
        <translation>标签(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Show legends</source>
        <translation>显示标签(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Print legend sheet...</source>
        <translation>打印标签纸(&amp;P)...</translation>
    </message>
    <message>
        <source>&amp;Legend...</source>
        <translation>标签(&amp;L)...</translation>
    </message>
    <message>
        <source>Key %1</source>
        <translation>按键 %1</translation>
    </message>
    <message>
        <source>Key lock %1</source>
        <translation>钥匙锁 %1</translation>
    </message>
    <message>
        <source>Key-lock position %1 (%2)</source>
        <translation>钥匙锁位置 %1（%2）</translation>
    </message>
    <message>
        <source>Legend of key %1</source>
        <translation>按键 %1 的标签</translation>
    </message>
    <message>
        <source>Legend of key-lock position %1 (%2)</source>
        <translation>钥匙锁位置 %1（%2）的标签</translation>
    </message>
    <message>
        <source> legend sheet.pdf</source>
        <translation> 标签纸.pdf</translation>
    </message>
    <message>
        <source>No VX63 keyboard is attached to this computer: connect it by USB, then start the program again.</source>
        <translation>此计算机未连接 VX63 键盘：请通过 USB 连接键盘，然后重新启动程序。</translation>
    </message>
    <message>
        <source>Can&apos;t Find H27 VX63 keyboard </source>
        <translation>找不到 H27 VX63 键盘</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>消息</translation>
    </message>
    <message>
        <source>Try the program with the simulated keyboard instead? It answers as a VX63 keyboard does, so every window can be tried; nothing reaches a real keyboard.</source>
        <translation>改用模拟键盘试用本程序吗？它的应答与 VX63 键盘相同，因此每个窗口都可以试用；不会有任何内容发送到真实键盘。</translation>
    </message>
    <message>
        <source>The device found is a VX63 card reader, and this build has no card reader settings window.</source>
        <translation>找到的设备是 VX63 刷卡器，而此版本的程序没有刷卡器设置窗口。</translation>
    </message>
    <message>
        <source>The key tables could not be loaded, so the program cannot start.</source>
        <translation>无法加载按键表，程序无法启动。</translation>
    </message>
    <message>
        <source>Read Back Device Settings From Keyboard?</source>
        <translation>从键盘读回设备设置吗？</translation>
    </message>
    <message>
        <source>LMVX63USB</source>
        <translation>LMVX63USB</translation>
    </message>
    <message>
        <source>The default key settings could not be loaded, so the program cannot start.</source>
        <translation>无法加载默认按键设置，程序无法启动。</translation>
    </message>
    <message>
        <source>Want to save setting to file?</source>
        <translation>要将设置保存到文件吗？</translation>
    </message>
    <message>
        <source>Save the changes to a file first?</source>
        <translation>要先将更改保存到文件吗？</translation>
    </message>
    <message>
        <source>The settings file was loaded, but it holds a volume the keyboard does not take:</source>
        <translation>设置文件已加载，但其中有键盘不接受的音量：</translation>
    </message>
    <message>
        <source>Key %1</source>
        <comment>the subject of the legend dialog&apos;s first sentence</comment>
        <translation>按键 %1</translation>
    </message>
    <message>
        <source>legends.pdf</source>
        <translation>标签纸.pdf</translation>
    </message>
</context>
<context>
    <name>Prompter</name>
    <message>
        <source>The command did not reach the VX63 keyboard.</source>
        <translation>命令未送达 VX63 键盘。</translation>
    </message>
    <message>
        <source>It is restarting after taking its card reader defaults; try again when the waiting window has closed.</source>
        <translation>键盘在恢复刷卡器默认值后正在重启；请在等待窗口关闭后重试。</translation>
    </message>
    <message>
        <source>It does not answer; check its cable, then try again.</source>
        <translation>键盘无响应；请检查线缆后重试。</translation>
    </message>
    <message>
        <source>The VX63 keyboard stopped answering: three commands in a row got no answer, so the rest of this task was not sent.<byte value="xd"/>Check the keyboard and its cable, then try again.</source>
        <translation>VX63 键盘已停止响应：连续三条命令都没有应答，因此本任务的其余部分未发送。<byte value="xd"/>请检查键盘及其线缆后重试。</translation>
    </message>
    <message>
        <source>Bad Acknowledge</source>
        <translation>应答错误</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>消息</translation>
    </message>
    <message>
        <source>The VX63 keyboard was disconnected.<byte value="xd"/>Connect it again and restart the program; the configuration shown is kept until you close it.</source>
        <translation>VX63 键盘已断开连接。<byte value="xd"/>请重新连接并重启程序；在关闭程序之前，当前显示的配置会一直保留。</translation>
    </message>
    <message>
        <source>Set Single Key  OK</source>
        <translation>单键已设置  OK</translation>
    </message>
    <message>
        <source>Set String Define OK</source>
        <translation>字符串已设置 OK</translation>
    </message>
    <message>
        <source>Set Key Lock Define OK</source>
        <translation>钥匙锁已设置 OK</translation>
    </message>
    <message>
        <source>The settings could not be saved to the default settings file.</source>
        <translation>无法将设置保存到默认设置文件。</translation>
    </message>
    <message>
        <source>Key-lock positions 5 and 6 were not sent: the keyboard cannot be asked what it holds there, and no settings file has given them, so it keeps its own. To program them, load a settings file that holds them and program again.</source>
        <translation>钥匙锁位置 5 和 6 未发送：无法查询键盘在这两个位置保存的内容，也没有设置文件提供它们，因此键盘保留其原有设置。如需对其编程，请加载包含它们的设置文件后重新编程。</translation>
    </message>
    <message>
        <source>The card reader settings, preambles, postambles and volumes were not sent: they were never read from the keyboard nor loaded from a settings file, so the keyboard keeps its own. To program them, read the keyboard back or load a settings file first.</source>
        <translation>刷卡器设置、前导码、后导码和音量均未发送：它们从未从键盘读取，也未从设置文件加载，因此键盘保留其原有设置。如需对其编程，请先从键盘读回或加载设置文件。</translation>
    </message>
    <message>
        <source>Reading the Settings</source>
        <translation>正在读取设置</translation>
    </message>
    <message>
        <source>The VX63 keyboard is not connected: the key is kept in this configuration only; program it later with Prog KB.</source>
        <translation>VX63 键盘未连接：该按键仅保存在此配置中；请稍后用“编程键盘”进行编程。</translation>
    </message>
    <message>
        <source>The VX63 keyboard is not connected: the setting was not sent.</source>
        <translation>VX63 键盘未连接：设置未发送。</translation>
    </message>
    <message>
        <source>No Data To Paste!</source>
        <translation>剪贴板中没有可粘贴的数据！</translation>
    </message>
    <message>
        <source>Wrong format input! </source>
        <translation>输入格式错误！</translation>
    </message>
    <message>
        <source>Please enter digit(0-9), or letters(a,b...y,z).</source>
        <translation>请输入数字（0-9）或字母（a、b……y、z）。</translation>
    </message>
    <message>
        <source>Warmming</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Wrong input! </source>
        <translation>输入错误！</translation>
    </message>
    <message>
        <source>Please enter no more than %1 digits or letters!</source>
        <translation>请输入不超过 %1 个数字或字母！</translation>
    </message>
    <message>
        <source>Warnning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>the buzzer volume is %1 and the key-beep volume is %2, and volumes run from %3 to %4</source>
        <translation>蜂鸣器音量为 %1，按键音量为 %2，而音量范围为 %3 到 %4</translation>
    </message>
    <message>
        <source>the buzzer volume is %1, and volumes run from %2 to %3</source>
        <translation>蜂鸣器音量为 %1，而音量范围为 %2 到 %3</translation>
    </message>
    <message>
        <source>the key-beep volume is %1, and volumes run from %2 to %3</source>
        <translation>按键音量为 %1，而音量范围为 %2 到 %3</translation>
    </message>
</context>
<context>
    <name>SimulatedKeyboardWindow</name>
    <message>
        <source>Simulated VX63</source>
        <translation>模拟 VX63</translation>
    </message>
    <message>
        <source>Key lock</source>
        <translation>钥匙锁</translation>
    </message>
    <message>
        <source>Key test running: key presses are sent.</source>
        <translation>按键测试进行中：按键会被发送。</translation>
    </message>
    <message>
        <source>Key presses are sent only while the key test runs.</source>
        <translation>仅在按键测试运行时才发送按键。</translation>
    </message>
    <message>
        <source>Simulated card reader</source>
        <translation>模拟刷卡器</translation>
    </message>
    <message>
        <source>Swipe a test card</source>
        <translation>刷测试卡</translation>
    </message>
    <message>
        <source>Typed by the reader, with the settings it holds:</source>
        <translation>刷卡器按其保存的设置输入的内容：</translation>
    </message>
    <message>
        <source>Typed by the reader for &quot;%1&quot;, with the settings it holds:</source>
        <translation>刷卡器按其保存的设置为“%1”输入的内容：</translation>
    </message>
</context>
<context>
    <name>SingleChoiceEditor</name>
    <message>
        <source>Setting Key</source>
        <translation>设置的按键</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Set It Immediately</source>
        <translation>立即设置</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>When Program All Will Set It</source>
        <translation>在“全部编程”时设置</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>No input</source>
        <translation>未输入</translation>
    </message>
</context>
<context>
    <name>SingleKeyEditor</name>
    <message>
        <source>KeyBoardSingle</source>
        <translation>单键</translation>
    </message>
    <message>
        <source>KeyBoard SingleKey Define</source>
        <translation>定义单键</translation>
    </message>
</context>
<context>
    <name>StringKeyEditor</name>
    <message>
        <source>SetKeyBoardString</source>
        <translation>按键字符串</translation>
    </message>
    <message>
        <source>KeyBoard String Define </source>
        <translation>定义字符串</translation>
    </message>
    <message>
        <source>Setting Key String</source>
        <translation>设置的字符串</translation>
    </message>
    <message>
        <source>BACK</source>
        <translation>退格</translation>
    </message>
    <message>
        <source>CLS</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>When Program All Will Set It</source>
        <translation>在“全部编程”时设置</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Set It Immediately</source>
        <translation>立即设置</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Not Do Anything</source>
        <translation>不做任何操作</translation>
    </message>
    <message>
        <source>Over 16 keys</source>
        <translation>超过 16 个键</translation>
    </message>
    <message>
        <source>error input</source>
        <translation>输入错误</translation>
    </message>
</context>
<context>
    <name>SwipePreview</name>
    <message>
        <source>&quot;%1&quot; is left out: &quot;Msr Pre/Postamble Set&quot; would refuse its text.</source>
        <translation>“%1”被略去：“设置前/后导码”会拒绝其文本。</translation>
    </message>
    <message>
        <source>No enabled track is on this card. Whether the reader then types anything is not known.</source>
        <translation>此卡上没有已启用的磁道。刷卡器此时是否输入任何内容尚不清楚。</translation>
    </message>
    <message>
        <source>Left out, as what they change in the typed text is not known: &quot;%1&quot; and &quot;%2&quot;. Beeps are not shown.</source>
        <translation>略去“%1”和“%2”，因为不清楚它们会如何改变输入的文本。蜂鸣不显示。</translation>
    </message>
    <message>
        <source>Track %1 is not on this card. Whether the reader then types its preamble and postamble is not known: they are left out.</source>
        <translation>此卡上没有磁道 %1。刷卡器此时是否输入其前导码和后导码尚不清楚：因此略去。</translation>
    </message>
    <message>
        <source>Tracks %1 and %2 are not on this card. Whether the reader then types their preambles and postambles is not known: they are left out.</source>
        <translation>此卡上没有磁道 %1 和 %2。刷卡器此时是否输入它们的前导码和后导码尚不清楚：因此略去。</translation>
    </message>
    <message>
        <source>Tracks %1, %2 and %3 are not on this card. Whether the reader then types their preambles and postambles is not known: they are left out.</source>
        <translation>此卡上没有磁道 %1、%2 和 %3。刷卡器此时是否输入它们的前导码和后导码尚不清楚：因此略去。</translation>
    </message>
    <message>
        <source>Every track is off (&quot;%1&quot;, &quot;%2&quot;, &quot;%3&quot;). Whether the reader then types anything is not known.</source>
        <translation>所有磁道均已关闭（“%1”、“%2”、“%3”）。刷卡器此时是否输入任何内容尚不清楚。</translation>
    </message>
</context>
<context>
    <name>SwipePreviewWindow</name>
    <message>
        <source>Preview a swipe</source>
        <translation>刷卡预览</translation>
    </message>
    <message>
        <source>&amp;Test card:</source>
        <translation>测试卡(&amp;T)：</translation>
    </message>
    <message>
        <source>Typed by the card reader</source>
        <translation>刷卡器输入的内容</translation>
    </message>
    <message>
        <source>What the card reader would type for the test card with the settings in effect: each ticked field as it stands in the card reader window, the other fields as kept in memory. Nothing is sent.</source>
        <translation>按当前生效的设置，刷卡器对测试卡会输入的内容：已勾选的字段按刷卡器窗口中的内容，其余字段按内存中保留的内容。不会发送任何内容。</translation>
    </message>
</context>
<context>
    <name>TestCard</name>
    <message>
        <source>Tracks 1, 2 and 3</source>
        <translation>磁道 1、2 和 3</translation>
    </message>
    <message>
        <source>Tracks 1 and 2, no track 3</source>
        <translation>磁道 1 和 2，无磁道 3</translation>
    </message>
    <message>
        <source>Track 2 only</source>
        <translation>仅磁道 2</translation>
    </message>
</context>
<context>
    <name>WaitingWindow</name>
    <message>
        <source>Reading the Settings</source>
        <translation>正在读取设置</translation>
    </message>
    <message>
        <source>Processing,</source>
        <translation>正在处理，</translation>
    </message>
    <message>
        <source>please wait .......</source>
        <translation>请稍候……</translation>
    </message>
    <message>
        <source>Plesae don&apos;t press any key and move the mouse</source>
        <translation>请勿按键，也不要移动鼠标</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>The program cannot start.</source>
        <translation>程序无法启动。</translation>
    </message>
</context>
</TS>
