// Feeds arbitrary bytes to the scene as its settings file, then builds and
// advances the walkers the loaded count asks for, and saves over the file and
// reloads it, as the settings dialog does. Aborts when the scene's invariants
// break, so that libFuzzer reports the input like any crash. Real files make
// this slow; fuzz_settings_text tries the reading and writing alone, in
// memory.

#include "model/QvCell.h"
#include "model/QvLattice.h"
#include "scene/QtScene.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int Advances = 3;

// Reseeded for every input, so that a reported input replays the same walk.
class FuzzScene : public QtScene
{
public:
    void reseed() { randomGenerator()->seed(1); }
};

QTemporaryDir *workDir = nullptr;
FuzzScene *scene = nullptr;

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

void writeFile(const QString &path, const uint8_t *data, size_t size)
{
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "temporary file writable");
    require(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size),
            "temporary file written whole");
}

// Every walker's route is a chain of distinct, edge-adjacent cells, no cell
// is on two routes, and the lattice marks exactly the cells on routes.
void checkWalk(const QtScene &scene, int count)
{
    const QvLattice &lattice = scene.lattice();
    const int expected = qBound(0, count, lattice.cellCount());
    require(scene.paths().size() == expected, "one walker per count, as many as fit");

    QSet<const QvCell *> onRoutes;
    for (const QSharedPointer<QvPath> &path : scene.paths()) {
        require(path->color().alpha() == 200, "walker colours have alpha 200");
        const QvCell *previous = nullptr;
        for (const QvCell *cell : path->route()) {
            require(cell->isUsed(), "route cells are marked used");
            require(!onRoutes.contains(cell), "no cell on two routes");
            onRoutes.insert(cell);
            if (previous) {
                const int distance = qAbs(cell->column() - previous->column())
                        + qAbs(cell->row() - previous->row());
                require(distance == 1, "route steps go to an edge neighbour");
            }
            previous = cell;
        }
    }
    require(lattice.usedCount() == onRoutes.size(), "used cells are exactly the route cells");
}

// Qt's warnings about what it makes of odd files would bury libFuzzer's own
// output; a fatal message still aborts.
void quietMessages(QtMsgType, const QMessageLogContext &, const QString &) { }

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(quietMessages);
    // The scene widget needs an application object but no display: nothing
    // here shows it, so GL never starts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_settings";
    static char *argv[] = { name, nullptr };
    // Never destroyed: the scene outlives every input, and the application
    // must outlive the scene.
    static QApplication *application = new QApplication(argc, argv);
    Q_UNUSED(application);

    // In TMPDIR: every save syncs the file to disk, so a memory file system
    // there makes the runs several times faster. Removed at a normal exit.
    static QTemporaryDir dir;
    require(dir.isValid(), "temporary directory");
    workDir = &dir;
    scene = new FuzzScene;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString ini = workDir->filePath(QStringLiteral("Rivoline.ini"));
    writeFile(ini, data, size);

    scene->reseed();
    const SettingsStore store(ini, QString());
    const SceneSettings loaded = store.load();
    const QColor color = loaded.color;
    const int count = loaded.count;
    const bool plasma = loaded.plasma;
    const bool rotate = loaded.rotate;
    scene->setColor(color);
    scene->setPlasma(plasma);
    scene->setRotate(rotate);

    scene->setCount(count);
    checkWalk(*scene, count);
    for (int i = 0; i < Advances; ++i) {
        advancePaths(scene->paths());
        checkWalk(*scene, count);
    }

    // What the dialog saves over the file must read back as the same
    // settings; an invalid colour comes back as the opaque black it was
    // drawn as.
    require(store.save(scene->settings()), "a file that was read whole can be saved over");
    const SceneSettings saved = store.load();
    require(saved.count == count, "count survives a save");
    require(saved.plasma == plasma && saved.rotate == rotate, "flags survive a save");
    require(saved.color.isValid(), "a saved colour reads back valid");
    require(saved.color.rgba() == color.rgba(), "colour survives a save");

    QFile::remove(ini);
    return 0;
}
