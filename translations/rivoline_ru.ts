<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>GraphicsSupport</name>
    <message>
        <location filename="../scene/GraphicsSupport.cpp" line="+98"/>
        <source>This computer&apos;s graphics cannot show the scene here: its OpenGL %1 has no framebuffer objects (OpenGL 3.0 has them, earlier versions as an extension), which this preview needs. The screen saver draws the scene without them, more slowly.</source>
        <extracomment>%1 the version of OpenGL found, as &quot;3.1&quot; or &quot;ES 3.2&quot;</extracomment>
        <translation>Графика этого компьютера не может показать здесь сцену: в её OpenGL %1 нет объектов буфера кадра (в OpenGL 3.0 они есть, в более ранних версиях — как расширение), а они нужны этому предпросмотру. Хранитель экрана рисует сцену без них, медленнее.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>This computer&apos;s graphics cannot draw the scene: it offers no OpenGL, the scene needs OpenGL %1. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version of OpenGL needed, as &quot;2.0&quot;</extracomment>
        <translation>Графика этого компьютера не может нарисовать сцену: она не предлагает OpenGL, а сцене нужен OpenGL %1. Хранитель экрана вместо этого показывает чёрный экран.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>This computer&apos;s graphics cannot draw the scene: it offers OpenGL %1, the scene needs desktop OpenGL %2. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version found, as &quot;ES 3.2&quot;; %2 the version needed, as &quot;2.0&quot;</extracomment>
        <translation>Графика этого компьютера не может нарисовать сцену: она предлагает OpenGL %1, а сцене нужен настольный OpenGL %2. Хранитель экрана вместо этого показывает чёрный экран.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>This computer&apos;s graphics cannot draw the scene: it offers OpenGL %1, the scene needs %2. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version found, as &quot;1.1&quot;; %2 the version needed, as &quot;2.0&quot;</extracomment>
        <translation>Графика этого компьютера не может нарисовать сцену: она предлагает OpenGL %1, а сцене нужен %2. Хранитель экрана вместо этого показывает чёрный экран.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This computer&apos;s graphics cannot draw the scene: its OpenGL %1 has no shader programs, which the scene needs. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version found, as &quot;2.1&quot;</extracomment>
        <translation>Графика этого компьютера не может нарисовать сцену: в её OpenGL %1 нет шейдерных программ, которые нужны сцене. Хранитель экрана вместо этого показывает чёрный экран.</translation>
    </message>
</context>
<context>
    <name>QtAbout</name>
    <message>
        <location filename="../ui/QtAbout.cpp" line="+30"/>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Rivoline, made by its developers</source>
        <translation>Rivoline, создан его разработчиками</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>P. J. Flory: The Configuration of Real Polymer Chains</source>
        <extracomment>A research article&apos;s author and title, usually cited as published</extracomment>
        <translation>P. J. Flory: The Configuration of Real Polymer Chains</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&quot;The sky above the port was the color of television, tuned to a dead channel.&quot;</source>
        <translation>«Небо над портом было цвета телевизора, настроенного на мёртвый канал.»</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>(William Gibson, Neuromancer)</source>
        <extracomment>The quotation&apos;s author and the novel&apos;s title as published in the language</extracomment>
        <translation>(Уильям Гибсон, «Нейромант»)</translation>
    </message>
</context>
<context>
    <name>QtIdleControl</name>
    <message>
        <location filename="../ui/QtIdleControl.cpp" line="+38"/>
        <source>&amp;Start Rivoline after</source>
        <translation>&amp;Запускать Rivoline через</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>minutes without input</source>
        <translation>мин. без ввода</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Where no screen-saver daemon runs (a Wayland session), starts Rivoline on every screen after this time without input. The desktop&apos;s own lock still locks, over Rivoline.</source>
        <translation>Там, где не работает служба хранителя экрана (сеанс Wayland), запускает Rivoline на каждом экране после этого времени без ввода. Собственная блокировка рабочего стола по-прежнему блокирует экран поверх Rivoline.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The new time was not kept: %1.</source>
        <translation>Новое время не сохранено: %1.</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>Not turned on: Rivoline cannot be set to start at login, as %1.</source>
        <extracomment>%1 why, as the system says it</extracomment>
        <translation>Не включено: не удаётся настроить запуск Rivoline при входе в систему (%1).</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Still on: Rivoline would start again at the next login, as %1.</source>
        <extracomment>%1 why, as the system says it</extracomment>
        <translation>Всё ещё включено: Rivoline снова запустится при следующем входе в систему (%1).</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>%1 --restart did not start it</source>
        <translation>%1 --restart не запустил его</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 could not be run</source>
        <translation>Не удалось запустить %1</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Turned on for the next logins, but Rivoline cannot be started now: %1.</source>
        <translation>Включено для следующих входов в систему, но сейчас запустить Rivoline не удаётся: %1.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 --stop did not end it</source>
        <translation>%1 --stop не завершил его</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>Turned off for the next logins, but Rivoline still starts in this session until you log out: %1.</source>
        <translation>Выключено для следующих входов в систему, но в этом сеансе Rivoline будет запускаться до выхода из системы: %1.</translation>
    </message>
</context>
<context>
    <name>QtPushButtonColor</name>
    <message>
        <location filename="../ui/QtPushButtonColor.cpp" line="+17"/>
        <location line="+8"/>
        <source>red</source>
        <translation>красный</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>orange</source>
        <translation>оранжевый</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>yellow</source>
        <translation>жёлтый</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>green</source>
        <translation>зелёный</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>cyan</source>
        <translation>голубой</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>blue</source>
        <translation>синий</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>purple</source>
        <translation>фиолетовый</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>magenta</source>
        <translation>пурпурный</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>black</source>
        <translation>чёрный</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>white</source>
        <translation>белый</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>dark grey</source>
        <translation>тёмно-серый</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>light grey</source>
        <translation>светло-серый</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>grey</source>
        <translation>серый</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>greyish %1</source>
        <extracomment>A colour of little saturation: %1 is a colour&apos;s name (&quot;greyish blue&quot;).</extracomment>
        <translation>серовато-%1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>dark %1</source>
        <extracomment>%1 is a colour&apos;s name (&quot;dark blue&quot;).</extracomment>
        <translation>тёмно-%1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>light %1</source>
        <extracomment>%1 is a colour&apos;s name (&quot;light blue&quot;).</extracomment>
        <translation>светло-%1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>opaque</source>
        <translation>непрозрачный</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>transparent</source>
        <translation>прозрачный</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1% opaque</source>
        <extracomment>How opaque a colour is; %1 is a number from 1 to 99.</extracomment>
        <translation>непрозрачность %1 %</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1, %2</source>
        <extracomment>A colour&apos;s name, then how opaque it is (&quot;green, 20% opaque&quot;).</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Color: %1</source>
        <extracomment>The colour button&apos;s name for screen readers; %1 is the colour in words.</extracomment>
        <translation>Цвет: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Red %1, green %2, blue %3, alpha %4, of 255</source>
        <extracomment>The colour button&apos;s description for screen readers: the exact colour.</extracomment>
        <translation>Красный %1, зелёный %2, синий %3, альфа %4, из 255</translation>
    </message>
</context>
<context>
    <name>QtSettings</name>
    <message>
        <location filename="../ui/InfoLines.cpp" line="+39"/>
        <source>dddd, d MMMM yyyy</source>
        <extracomment>The build date&apos;s pattern (QDate::toString): dddd the weekday&apos;s name, d the day, MMMM the month&apos;s name, yyyy the year; text in single quotes stays as it is.</extracomment>
        <translation>dddd, d MMMM yyyy</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Built today, %1</source>
        <translation>Собрано сегодня, %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Built yesterday, %1</source>
        <translation>Собрано вчера, %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Built on %1, %2 days ago</source>
        <extracomment>%1 the date, %2 a negative number of days: the computer&apos;s clock is set before the build</extracomment>
        <translation>Собрано %1, %2 дн. назад</translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>Built on %1, %n days ago</source>
        <extracomment>%1 the date, %n the days since the build, 2 or more</extracomment>
        <translation>
            <numerusform>Собрано %1, %n день назад</numerusform>
            <numerusform>Собрано %1, %n дня назад</numerusform>
            <numerusform>Собрано %1, %n дней назад</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+9"/>
        <source>Running on %1 using %n threads.</source>
        <extracomment>%1 the operating system&apos;s name and version, %n how many threads the machine runs at once</extracomment>
        <translation>
            <numerusform>Работает в %1, использует %n поток.</numerusform>
            <numerusform>Работает в %1, использует %n потока.</numerusform>
            <numerusform>Работает в %1, использует %n потоков.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../ui/QtSettings.cpp" line="+48"/>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <location line="+56"/>
        <location line="+113"/>
        <source>Preview</source>
        <extracomment>What assistive technology calls the live picture of the saver.</extracomment>
        <translation>Предпросмотр</translation>
    </message>
    <message>
        <location line="-107"/>
        <source>Color:</source>
        <translation>Цвет:</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Count:</source>
        <translation>Количество:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Rotate</source>
        <translation>Вращение</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Plasma</source>
        <translation>Плазма</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>%1 %2Recommended tune %3 %4</source>
        <extracomment>%1 to %4 are musical notes around the words</extracomment>
        <translation>%1 %2Рекомендуемая музыка %3 %4</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Recommended tune</source>
        <translation>Рекомендуемая музыка</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>About...</source>
        <translation>О программе...</translation>
    </message>
</context>
</TS>
