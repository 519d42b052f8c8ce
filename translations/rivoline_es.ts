<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>GraphicsSupport</name>
    <message>
        <location filename="../scene/GraphicsSupport.cpp" line="+98"/>
        <source>This computer&apos;s graphics cannot show the scene here: its OpenGL %1 has no framebuffer objects (OpenGL 3.0 has them, earlier versions as an extension), which this preview needs. The screen saver draws the scene without them, more slowly.</source>
        <extracomment>%1 the version of OpenGL found, as &quot;3.1&quot; or &quot;ES 3.2&quot;</extracomment>
        <translation>Los gráficos de este equipo no pueden mostrar la escena aquí: su OpenGL %1 no tiene objetos framebuffer (OpenGL 3.0 los tiene, las versiones anteriores como extensión), que esta vista previa necesita. El salvapantallas dibuja la escena sin ellos, más despacio.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>This computer&apos;s graphics cannot draw the scene: it offers no OpenGL, the scene needs OpenGL %1. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version of OpenGL needed, as &quot;2.0&quot;</extracomment>
        <translation>Los gráficos de este equipo no pueden dibujar la escena: no ofrecen OpenGL y la escena necesita OpenGL %1. El salvapantallas muestra una pantalla negra en su lugar.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>This computer&apos;s graphics cannot draw the scene: it offers OpenGL %1, the scene needs desktop OpenGL %2. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version found, as &quot;ES 3.2&quot;; %2 the version needed, as &quot;2.0&quot;</extracomment>
        <translation>Los gráficos de este equipo no pueden dibujar la escena: ofrecen OpenGL %1 y la escena necesita OpenGL de escritorio %2. El salvapantallas muestra una pantalla negra en su lugar.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>This computer&apos;s graphics cannot draw the scene: it offers OpenGL %1, the scene needs %2. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version found, as &quot;1.1&quot;; %2 the version needed, as &quot;2.0&quot;</extracomment>
        <translation>Los gráficos de este equipo no pueden dibujar la escena: ofrecen OpenGL %1 y la escena necesita %2. El salvapantallas muestra una pantalla negra en su lugar.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This computer&apos;s graphics cannot draw the scene: its OpenGL %1 has no shader programs, which the scene needs. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version found, as &quot;2.1&quot;</extracomment>
        <translation>Los gráficos de este equipo no pueden dibujar la escena: su OpenGL %1 no tiene programas de sombreado, que la escena necesita. El salvapantallas muestra una pantalla negra en su lugar.</translation>
    </message>
</context>
<context>
    <name>QtAbout</name>
    <message>
        <location filename="../ui/QtAbout.cpp" line="+30"/>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Rivoline, made by its developers</source>
        <translation>Rivoline, hecho por sus desarrolladores</translation>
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
        <translation>«El cielo sobre el puerto tenía el color de un televisor sintonizado en un canal muerto.»</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>(William Gibson, Neuromancer)</source>
        <extracomment>The quotation&apos;s author and the novel&apos;s title as published in the language</extracomment>
        <translation>(William Gibson, Neuromante)</translation>
    </message>
</context>
<context>
    <name>QtIdleControl</name>
    <message>
        <location filename="../ui/QtIdleControl.cpp" line="+38"/>
        <source>&amp;Start Rivoline after</source>
        <translation>&amp;Iniciar Rivoline tras</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>minutes without input</source>
        <translation>minutos sin actividad</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Where no screen-saver daemon runs (a Wayland session), starts Rivoline on every screen after this time without input. The desktop&apos;s own lock still locks, over Rivoline.</source>
        <translation>Donde no se ejecuta ningún servicio de salvapantallas (una sesión Wayland), inicia Rivoline en todas las pantallas tras este tiempo sin actividad. El bloqueo propio del escritorio sigue bloqueando, por encima de Rivoline.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The new time was not kept: %1.</source>
        <translation>No se guardó el nuevo tiempo: %1.</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>Not turned on: Rivoline cannot be set to start at login, as %1.</source>
        <extracomment>%1 why, as the system says it</extracomment>
        <translation>No activado: no se puede configurar Rivoline para que se inicie al iniciar sesión (%1).</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Still on: Rivoline would start again at the next login, as %1.</source>
        <extracomment>%1 why, as the system says it</extracomment>
        <translation>Sigue activado: Rivoline volvería a iniciarse en el próximo inicio de sesión (%1).</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>%1 --restart did not start it</source>
        <translation>%1 --restart no lo inició</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 could not be run</source>
        <translation>No se pudo ejecutar %1</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Turned on for the next logins, but Rivoline cannot be started now: %1.</source>
        <translation>Activado para los próximos inicios de sesión, pero Rivoline no se puede iniciar ahora: %1.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 --stop did not end it</source>
        <translation>%1 --stop no lo terminó</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>Turned off for the next logins, but Rivoline still starts in this session until you log out: %1.</source>
        <translation>Desactivado para los próximos inicios de sesión, pero Rivoline sigue iniciándose en esta sesión hasta que la cierre: %1.</translation>
    </message>
</context>
<context>
    <name>QtPushButtonColor</name>
    <message>
        <location filename="../ui/QtPushButtonColor.cpp" line="+17"/>
        <location line="+8"/>
        <source>red</source>
        <translation>rojo</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>orange</source>
        <translation>naranja</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>yellow</source>
        <translation>amarillo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>green</source>
        <translation>verde</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>cyan</source>
        <translation>cian</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>blue</source>
        <translation>azul</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>purple</source>
        <translation>morado</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>magenta</source>
        <translation>magenta</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>black</source>
        <translation>negro</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>white</source>
        <translation>blanco</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>dark grey</source>
        <translation>gris oscuro</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>light grey</source>
        <translation>gris claro</translation>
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
        <translation>%1 grisáceo</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>dark %1</source>
        <extracomment>%1 is a colour&apos;s name (&quot;dark blue&quot;).</extracomment>
        <translation>%1 oscuro</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>light %1</source>
        <extracomment>%1 is a colour&apos;s name (&quot;light blue&quot;).</extracomment>
        <translation>%1 claro</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>opaque</source>
        <translation>opaco</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>transparent</source>
        <translation>transparente</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1% opaque</source>
        <extracomment>How opaque a colour is; %1 is a number from 1 to 99.</extracomment>
        <translation>%1 % opaco</translation>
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
        <translation>Color: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Red %1, green %2, blue %3, alpha %4, of 255</source>
        <extracomment>The colour button&apos;s description for screen readers: the exact colour.</extracomment>
        <translation>Rojo %1, verde %2, azul %3, alfa %4, de 255</translation>
    </message>
</context>
<context>
    <name>QtSettings</name>
    <message>
        <location filename="../ui/InfoLines.cpp" line="+39"/>
        <source>dddd, d MMMM yyyy</source>
        <extracomment>The build date&apos;s pattern (QDate::toString): dddd the weekday&apos;s name, d the day, MMMM the month&apos;s name, yyyy the year; text in single quotes stays as it is.</extracomment>
        <translation>dddd, d &apos;de&apos; MMMM &apos;de&apos; yyyy</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Built today, %1</source>
        <translation>Compilado hoy, %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Built yesterday, %1</source>
        <translation>Compilado ayer, %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Built on %1, %2 days ago</source>
        <extracomment>%1 the date, %2 a negative number of days: the computer&apos;s clock is set before the build</extracomment>
        <translation>Compilado el %1, hace %2 días</translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>Built on %1, %n days ago</source>
        <extracomment>%1 the date, %n the days since the build, 2 or more</extracomment>
        <translation>
            <numerusform>Compilado el %1, hace %n día</numerusform>
            <numerusform>Compilado el %1, hace %n días</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+9"/>
        <source>Running on %1 using %n threads.</source>
        <extracomment>%1 the operating system&apos;s name and version, %n how many threads the machine runs at once</extracomment>
        <translation>
            <numerusform>Ejecutándose en %1 con %n hilo.</numerusform>
            <numerusform>Ejecutándose en %1 con %n hilos.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../ui/QtSettings.cpp" line="+48"/>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <location line="+56"/>
        <location line="+113"/>
        <source>Preview</source>
        <extracomment>What assistive technology calls the live picture of the saver.</extracomment>
        <translation>Vista previa</translation>
    </message>
    <message>
        <location line="-107"/>
        <source>Color:</source>
        <translation>Color:</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Count:</source>
        <translation>Cantidad:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Rotate</source>
        <translation>Girar</translation>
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
        <translation>%1 %2Música recomendada %3 %4</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Recommended tune</source>
        <translation>Música recomendada</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>About...</source>
        <translation>Acerca de...</translation>
    </message>
</context>
</TS>
