<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl" sourcelanguage="en">
<context>
    <name>GraphicsSupport</name>
    <message>
        <location filename="../scene/GraphicsSupport.cpp" line="+98"/>
        <source>This computer&apos;s graphics cannot show the scene here: its OpenGL %1 has no framebuffer objects (OpenGL 3.0 has them, earlier versions as an extension), which this preview needs. The screen saver draws the scene without them, more slowly.</source>
        <extracomment>%1 the version of OpenGL found, as &quot;3.1&quot; or &quot;ES 3.2&quot;</extracomment>
        <translation>Grafika tego komputera nie może pokazać tu sceny: jej OpenGL %1 nie ma obiektów bufora ramki (OpenGL 3.0 je ma, wcześniejsze wersje jako rozszerzenie), których potrzebuje ten podgląd. Wygaszacz ekranu rysuje scenę bez nich, wolniej.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>This computer&apos;s graphics cannot draw the scene: it offers no OpenGL, the scene needs OpenGL %1. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version of OpenGL needed, as &quot;2.0&quot;</extracomment>
        <translation>Grafika tego komputera nie może narysować sceny: nie oferuje OpenGL, a scena potrzebuje OpenGL %1. Wygaszacz ekranu pokazuje zamiast tego czarny ekran.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>This computer&apos;s graphics cannot draw the scene: it offers OpenGL %1, the scene needs desktop OpenGL %2. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version found, as &quot;ES 3.2&quot;; %2 the version needed, as &quot;2.0&quot;</extracomment>
        <translation>Grafika tego komputera nie może narysować sceny: oferuje OpenGL %1, a scena potrzebuje desktopowego OpenGL %2. Wygaszacz ekranu pokazuje zamiast tego czarny ekran.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>This computer&apos;s graphics cannot draw the scene: it offers OpenGL %1, the scene needs %2. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version found, as &quot;1.1&quot;; %2 the version needed, as &quot;2.0&quot;</extracomment>
        <translation>Grafika tego komputera nie może narysować sceny: oferuje OpenGL %1, a scena potrzebuje %2. Wygaszacz ekranu pokazuje zamiast tego czarny ekran.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This computer&apos;s graphics cannot draw the scene: its OpenGL %1 has no shader programs, which the scene needs. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version found, as &quot;2.1&quot;</extracomment>
        <translation>Grafika tego komputera nie może narysować sceny: jej OpenGL %1 nie ma programów cieniujących, których potrzebuje scena. Wygaszacz ekranu pokazuje zamiast tego czarny ekran.</translation>
    </message>
</context>
<context>
    <name>QtAbout</name>
    <message>
        <location filename="../ui/QtAbout.cpp" line="+30"/>
        <source>About</source>
        <translation>O programie</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Rivoline, made by its developers</source>
        <translation>Rivoline, stworzony przez swoich programistów</translation>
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
        <translation>„Niebo nad portem miało kolor telewizora nastawionego na martwy kanał.”</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>(William Gibson, Neuromancer)</source>
        <extracomment>The quotation&apos;s author and the novel&apos;s title as published in the language</extracomment>
        <translation>(William Gibson, Neuromancer)</translation>
    </message>
</context>
<context>
    <name>QtIdleControl</name>
    <message>
        <location filename="../ui/QtIdleControl.cpp" line="+38"/>
        <source>&amp;Start Rivoline after</source>
        <translation>&amp;Uruchom Rivoline po</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>minutes without input</source>
        <translation>min bez aktywności</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Where no screen-saver daemon runs (a Wayland session), starts Rivoline on every screen after this time without input. The desktop&apos;s own lock still locks, over Rivoline.</source>
        <translation>Tam, gdzie nie działa żadna usługa wygaszacza ekranu (sesja Wayland), uruchamia Rivoline na każdym ekranie po tym czasie bez aktywności. Blokada pulpitu nadal blokuje, nad Rivoline.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The new time was not kept: %1.</source>
        <translation>Nowy czas nie został zapisany: %1.</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>Not turned on: Rivoline cannot be set to start at login, as %1.</source>
        <extracomment>%1 why, as the system says it</extracomment>
        <translation>Nie włączono: nie można ustawić uruchamiania Rivoline przy logowaniu (%1).</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Still on: Rivoline would start again at the next login, as %1.</source>
        <extracomment>%1 why, as the system says it</extracomment>
        <translation>Nadal włączone: Rivoline uruchomi się ponownie przy następnym logowaniu (%1).</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>%1 --restart did not start it</source>
        <translation>%1 --restart go nie uruchomił</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 could not be run</source>
        <translation>Nie można uruchomić %1</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Turned on for the next logins, but Rivoline cannot be started now: %1.</source>
        <translation>Włączono dla następnych logowań, ale teraz nie można uruchomić Rivoline: %1.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 --stop did not end it</source>
        <translation>%1 --stop go nie zakończył</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>Turned off for the next logins, but Rivoline still starts in this session until you log out: %1.</source>
        <translation>Wyłączono dla następnych logowań, ale w tej sesji Rivoline nadal się uruchamia aż do wylogowania: %1.</translation>
    </message>
</context>
<context>
    <name>QtPushButtonColor</name>
    <message>
        <location filename="../ui/QtPushButtonColor.cpp" line="+17"/>
        <location line="+8"/>
        <source>red</source>
        <translation>czerwony</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>orange</source>
        <translation>pomarańczowy</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>yellow</source>
        <translation>żółty</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>green</source>
        <translation>zielony</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>cyan</source>
        <translation>cyjan</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>blue</source>
        <translation>niebieski</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>purple</source>
        <translation>fioletowy</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>magenta</source>
        <translation>purpurowy</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>black</source>
        <translation>czarny</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>white</source>
        <translation>biały</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>dark grey</source>
        <translation>ciemnoszary</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>light grey</source>
        <translation>jasnoszary</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>grey</source>
        <translation>szary</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>greyish %1</source>
        <extracomment>A colour of little saturation: %1 is a colour&apos;s name (&quot;greyish blue&quot;).</extracomment>
        <translation>szaro%1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>dark %1</source>
        <extracomment>%1 is a colour&apos;s name (&quot;dark blue&quot;).</extracomment>
        <translation>ciemno%1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>light %1</source>
        <extracomment>%1 is a colour&apos;s name (&quot;light blue&quot;).</extracomment>
        <translation>jasno%1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>opaque</source>
        <translation>nieprzezroczysty</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>transparent</source>
        <translation>przezroczysty</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1% opaque</source>
        <extracomment>How opaque a colour is; %1 is a number from 1 to 99.</extracomment>
        <translation>nieprzezroczysty w %1%</translation>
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
        <translation>Kolor: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Red %1, green %2, blue %3, alpha %4, of 255</source>
        <extracomment>The colour button&apos;s description for screen readers: the exact colour.</extracomment>
        <translation>Czerwony %1, zielony %2, niebieski %3, alfa %4, na 255</translation>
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
        <translation>Zbudowano dziś, %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Built yesterday, %1</source>
        <translation>Zbudowano wczoraj, %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Built on %1, %2 days ago</source>
        <extracomment>%1 the date, %2 a negative number of days: the computer&apos;s clock is set before the build</extracomment>
        <translation>Zbudowano %1, %2 dni temu</translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>Built on %1, %n days ago</source>
        <extracomment>%1 the date, %n the days since the build, 2 or more</extracomment>
        <translation>
            <numerusform>Zbudowano %1, %n dzień temu</numerusform>
            <numerusform>Zbudowano %1, %n dni temu</numerusform>
            <numerusform>Zbudowano %1, %n dni temu</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+9"/>
        <source>Running on %1 using %n threads.</source>
        <extracomment>%1 the operating system&apos;s name and version, %n how many threads the machine runs at once</extracomment>
        <translation>
            <numerusform>Działa w systemie %1 i używa %n wątek.</numerusform>
            <numerusform>Działa w systemie %1 i używa %n wątki.</numerusform>
            <numerusform>Działa w systemie %1 i używa %n wątków.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../ui/QtSettings.cpp" line="+48"/>
        <source>Settings</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <location line="+56"/>
        <location line="+113"/>
        <source>Preview</source>
        <extracomment>What assistive technology calls the live picture of the saver.</extracomment>
        <translation>Podgląd</translation>
    </message>
    <message>
        <location line="-107"/>
        <source>Color:</source>
        <translation>Kolor:</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Count:</source>
        <translation>Liczba:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Rotate</source>
        <translation>Obracanie</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Plasma</source>
        <translation>Plazma</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>%1 %2Recommended tune %3 %4</source>
        <extracomment>%1 to %4 are musical notes around the words</extracomment>
        <translation>%1 %2Polecany utwór %3 %4</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Recommended tune</source>
        <translation>Polecany utwór</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>About...</source>
        <translation>O programie...</translation>
    </message>
</context>
</TS>
