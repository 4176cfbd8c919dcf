#pragma once
// Whether the window program has a screen to show its window on. Without
// one, Qt's start-up aborts the process with a text meant for developers;
// a technician on a server needs to hear that the terminal program does the
// same update. All of it is said before Qt's application is up.
#include <QString>
#include <QStringList>

namespace qv {

// What quorvane --help prints, answered before any display is looked for.
QString AjudaJanela();

// What decides which window system Qt goes to.
struct AmbienteTela {
    QString Plataforma;     // -platform NAME on the command line, else QT_QPA_PLATFORM
    QString Display;        // DISPLAY (X11)
    QString WaylandDisplay; // WAYLAND_DISPLAY
};
AmbienteTela AmbienteDoProcesso(int argc, char **argv);

// Why no window can be shown, as far as can be told before trying; empty
// when one may. A platform that needs no display (offscreen, vnc, ...) may.
QString MotivoSemTela(const AmbienteTela &ambiente);

// The one line that says so, with the terminal command that does the same
// run with the same switches.
QString AvisoSemTela(const QString &motivo, const QStringList &argumentos);

// A display that is named but cannot be reached is only found out when Qt
// tries it, and Qt then ends the process. While one of these lives, Qt's
// messages are held back; a fatal one prints AvisoSemTela with the first of
// them as the cause and ends the process with status 2. When it goes out of
// scope the held messages are written to standard error as Qt would have.
class VigiaTela {
public:
    explicit VigiaTela(const QStringList &argumentos);
    ~VigiaTela();
    VigiaTela(const VigiaTela &) = delete;
    VigiaTela &operator=(const VigiaTela &) = delete;
};

} // namespace qv
