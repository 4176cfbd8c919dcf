#pragma once
// SIGINT, SIGTERM and SIGHUP while the window is idle. During a run the
// runner owns them (it finishes the statement under way and ends the run);
// before and after one, a signal is a request to close the window, which the
// window's event loop hears of through a pipe the handler writes to.
#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace qv {

class SinaisJanela final : public QObject {
    Q_OBJECT
public:
    explicit SinaisJanela(QObject *pai = nullptr);
    ~SinaisJanela() override;

    // Takes the three signals for the window (the handler only writes the
    // signal's number into the pipe).
    void Arma();
    // Gives them back their default action, for the run to install its own.
    void Desarma();

signals:
    void Recebido(int sinal);

private:
    void Le();

    std::unique_ptr<QSocketNotifier> aviso_;
};

} // namespace qv
