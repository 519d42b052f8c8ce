<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>GraphicsSupport</name>
    <message>
        <location filename="../scene/GraphicsSupport.cpp" line="+98"/>
        <source>This computer&apos;s graphics cannot show the scene here: its OpenGL %1 has no framebuffer objects (OpenGL 3.0 has them, earlier versions as an extension), which this preview needs. The screen saver draws the scene without them, more slowly.</source>
        <extracomment>%1 the version of OpenGL found, as &quot;3.1&quot; or &quot;ES 3.2&quot;</extracomment>
        <translation>La carte graphique de cet ordinateur ne peut pas afficher la scène ici&#xa0;: son OpenGL %1 n’a pas d’objets framebuffer (OpenGL 3.0 les a, les versions antérieures sous forme d’extension), dont cet aperçu a besoin. L’économiseur d’écran dessine la scène sans eux, plus lentement.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>This computer&apos;s graphics cannot draw the scene: it offers no OpenGL, the scene needs OpenGL %1. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version of OpenGL needed, as &quot;2.0&quot;</extracomment>
        <translation>La carte graphique de cet ordinateur ne peut pas dessiner la scène&#xa0;: elle n’offre pas d’OpenGL, la scène a besoin d’OpenGL %1. L’économiseur d’écran affiche un écran noir à la place.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>This computer&apos;s graphics cannot draw the scene: it offers OpenGL %1, the scene needs desktop OpenGL %2. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version found, as &quot;ES 3.2&quot;; %2 the version needed, as &quot;2.0&quot;</extracomment>
        <translation>La carte graphique de cet ordinateur ne peut pas dessiner la scène&#xa0;: elle offre OpenGL %1, la scène a besoin d’OpenGL de bureau %2. L’économiseur d’écran affiche un écran noir à la place.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>This computer&apos;s graphics cannot draw the scene: it offers OpenGL %1, the scene needs %2. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version found, as &quot;1.1&quot;; %2 the version needed, as &quot;2.0&quot;</extracomment>
        <translation>La carte graphique de cet ordinateur ne peut pas dessiner la scène&#xa0;: elle offre OpenGL %1, la scène a besoin de %2. L’économiseur d’écran affiche un écran noir à la place.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This computer&apos;s graphics cannot draw the scene: its OpenGL %1 has no shader programs, which the scene needs. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version found, as &quot;2.1&quot;</extracomment>
        <translation>La carte graphique de cet ordinateur ne peut pas dessiner la scène&#xa0;: son OpenGL %1 n’a pas de programmes de shaders, dont la scène a besoin. L’économiseur d’écran affiche un écran noir à la place.</translation>
    </message>
</context>
<context>
    <name>QtAbout</name>
    <message>
        <location filename="../ui/QtAbout.cpp" line="+30"/>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Rivoline, made by its developers</source>
        <translation>Rivoline, créé par ses développeurs</translation>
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
        <translation>«&#xa0;Le ciel au-dessus du port avait la couleur d’un téléviseur réglé sur une chaîne morte.&#xa0;»</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>(William Gibson, Neuromancer)</source>
        <extracomment>The quotation&apos;s author and the novel&apos;s title as published in the language</extracomment>
        <translation>(William Gibson, Neuromancien)</translation>
    </message>
</context>
<context>
    <name>QtIdleControl</name>
    <message>
        <location filename="../ui/QtIdleControl.cpp" line="+38"/>
        <source>&amp;Start Rivoline after</source>
        <translation>&amp;Lancer Rivoline après</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>minutes without input</source>
        <translation>minutes sans activité</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Where no screen-saver daemon runs (a Wayland session), starts Rivoline on every screen after this time without input. The desktop&apos;s own lock still locks, over Rivoline.</source>
        <translation>Là où aucun service d’économiseur d’écran ne tourne (une session Wayland), lance Rivoline sur chaque écran après ce délai sans activité. Le verrouillage du bureau verrouille toujours, par-dessus Rivoline.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The new time was not kept: %1.</source>
        <translation>Le nouveau délai n’a pas été enregistré&#xa0;: %1.</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>Not turned on: Rivoline cannot be set to start at login, as %1.</source>
        <extracomment>%1 why, as the system says it</extracomment>
        <translation>Non activé&#xa0;: Rivoline ne peut pas être configuré pour démarrer à la connexion (%1).</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Still on: Rivoline would start again at the next login, as %1.</source>
        <extracomment>%1 why, as the system says it</extracomment>
        <translation>Toujours activé&#xa0;: Rivoline redémarrerait à la prochaine connexion (%1).</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>%1 --restart did not start it</source>
        <translation>%1 --restart ne l’a pas lancé</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 could not be run</source>
        <translation>%1 n’a pas pu être lancé</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Turned on for the next logins, but Rivoline cannot be started now: %1.</source>
        <translation>Activé pour les prochaines connexions, mais Rivoline ne peut pas être lancé maintenant&#xa0;: %1.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 --stop did not end it</source>
        <translation>%1 --stop ne l’a pas arrêté</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>Turned off for the next logins, but Rivoline still starts in this session until you log out: %1.</source>
        <translation>Désactivé pour les prochaines connexions, mais Rivoline se lance encore dans cette session jusqu’à votre déconnexion&#xa0;: %1.</translation>
    </message>
</context>
<context>
    <name>QtPushButtonColor</name>
    <message>
        <location filename="../ui/QtPushButtonColor.cpp" line="+17"/>
        <location line="+8"/>
        <source>red</source>
        <translation>rouge</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>orange</source>
        <translation>orange</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>yellow</source>
        <translation>jaune</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>green</source>
        <translation>vert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>cyan</source>
        <translation>cyan</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>blue</source>
        <translation>bleu</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>purple</source>
        <translation>violet</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>magenta</source>
        <translation>magenta</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>black</source>
        <translation>noir</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>white</source>
        <translation>blanc</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>dark grey</source>
        <translation>gris foncé</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>light grey</source>
        <translation>gris clair</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>grey</source>
        <translation>gris</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>greyish %1</source>
        <extracomment>A colour of little saturation: %1 is a colour&apos;s name (&quot;greyish blue&quot;).</extracomment>
        <translation>%1 grisâtre</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>dark %1</source>
        <extracomment>%1 is a colour&apos;s name (&quot;dark blue&quot;).</extracomment>
        <translation>%1 foncé</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>light %1</source>
        <extracomment>%1 is a colour&apos;s name (&quot;light blue&quot;).</extracomment>
        <translation>%1 clair</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>opaque</source>
        <translation>opaque</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>transparent</source>
        <translation>transparent</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1% opaque</source>
        <extracomment>How opaque a colour is; %1 is a number from 1 to 99.</extracomment>
        <translation>opaque à %1 %</translation>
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
        <translation>Couleur : %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Red %1, green %2, blue %3, alpha %4, of 255</source>
        <extracomment>The colour button&apos;s description for screen readers: the exact colour.</extracomment>
        <translation>Rouge %1, vert %2, bleu %3, alpha %4, sur 255</translation>
    </message>
</context>
<context>
    <name>QtSettings</name>
    <message>
        <location filename="../ui/InfoLines.cpp" line="+39"/>
        <source>dddd, d MMMM yyyy</source>
        <extracomment>The build date&apos;s pattern (QDate::toString): dddd the weekday&apos;s name, d the day, MMMM the month&apos;s name, yyyy the year; text in single quotes stays as it is.</extracomment>
        <translation>dddd d MMMM yyyy</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Built today, %1</source>
        <translation>Compilé aujourd’hui, %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Built yesterday, %1</source>
        <translation>Compilé hier, %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Built on %1, %2 days ago</source>
        <extracomment>%1 the date, %2 a negative number of days: the computer&apos;s clock is set before the build</extracomment>
        <translation>Compilé le %1, il y a %2 jours</translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>Built on %1, %n days ago</source>
        <extracomment>%1 the date, %n the days since the build, 2 or more</extracomment>
        <translation>
            <numerusform>Compilé le %1, il y a %n jour</numerusform>
            <numerusform>Compilé le %1, il y a %n jours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+9"/>
        <source>Running on %1 using %n threads.</source>
        <extracomment>%1 the operating system&apos;s name and version, %n how many threads the machine runs at once</extracomment>
        <translation>
            <numerusform>Fonctionne sous %1 avec %n thread.</numerusform>
            <numerusform>Fonctionne sous %1 avec %n threads.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../ui/QtSettings.cpp" line="+48"/>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <location line="+56"/>
        <location line="+113"/>
        <source>Preview</source>
        <extracomment>What assistive technology calls the live picture of the saver.</extracomment>
        <translation>Aperçu</translation>
    </message>
    <message>
        <location line="-107"/>
        <source>Color:</source>
        <translation>Couleur&#xa0;:</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Count:</source>
        <translation>Nombre&#xa0;:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Rotate</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Plasma</source>
        <translation>Plasma</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>%1 %2Recommended tune %3 %4</source>
        <extracomment>%1 to %4 are musical notes around the words</extracomment>
        <translation>%1 %2Musique recommandée %3 %4</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Recommended tune</source>
        <translation>Musique recommandée</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>About...</source>
        <translation>À propos...</translation>
    </message>
</context>
</TS>
