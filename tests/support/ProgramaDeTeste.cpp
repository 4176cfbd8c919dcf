#include "tests/support/ProgramaDeTeste.h"
#include <gtest/gtest.h>
#include <map>
#include <string>

#ifdef QV_TESTES_COM_JANELA
#include <QApplication>
using Aplicacao = QApplication;
#else
#include <QCoreApplication>
using Aplicacao = QCoreApplication;
#endif

#if defined(__SANITIZE_ADDRESS__)
#include <QDir>
#include <QThread>
#include <dlfcn.h>
#include <sanitizer/lsan_interface.h>
#define QV_VERIFICA_VAZAMENTOS 1
#endif

namespace qv::teste {
namespace {
std::map<std::string, ModoFilho> &Modos() {
    static std::map<std::string, ModoFilho> modos;
    return modos;
}
#ifdef QV_VERIFICA_VAZAMENTOS
// Shuts the Firebird client down, when the program has it loaded: its engine
// and plug-ins are let go of now rather than by its timers and at exit.
void DesligaClienteFirebird() {
    void *biblioteca = dlopen("libfbclient.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!biblioteca) return;
    using Desliga = int (*)(unsigned int, const int);
    if (auto desliga = reinterpret_cast<Desliga>(dlsym(biblioteca, "fb_shutdown")))
        desliga(10000, -3 /* fb_shutrsn_app_stopped */);
    dlclose(biblioteca);
}

// Waits, at most 5 s, until the process's thread count has held for 100 ms.
void EsperaThreadsAssentarem() {
    const QDir tarefas(QStringLiteral("/proc/self/task"));
    qsizetype antes = -1;
    for (int estaveis = 0, voltas = 0; estaveis < 10 && voltas < 500; ++voltas) {
        const qsizetype agora = tarefas.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
        estaveis = agora == antes ? estaveis + 1 : 0;
        antes = agora;
        QThread::msleep(10);
    }
}
#endif

} // namespace

bool RegistraModoFilho(const char *nome, ModoFilho modo) {
    return Modos().emplace(nome, std::move(modo)).second;
}

} // namespace qv::teste

int main(int argc, char **argv) {
#ifdef QV_TESTES_COM_JANELA
    // Widgets need a QApplication before any test builds a window. Offscreen
    // unless told otherwise: CTest lists the cases without the tests'
    // environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    int status = 0;
    {
        Aplicacao app(argc, argv);
        const auto &modos = qv::teste::Modos();
        const auto modo = argc > 1 ? modos.find(argv[1]) : modos.end();
        if (modo != modos.end()) return modo->second(app.arguments().mid(2));
        ::testing::InitGoogleTest(&argc, argv);
        status = RUN_ALL_TESTS();
    }
#ifdef QV_VERIFICA_VAZAMENTOS
    // The leak check stops every thread and reads its stack and thread-local
    // storage. A thread that starts or ends meanwhile (the embedded Firebird
    // engine ends its own threads shortly after the last detach; its client
    // ends others at exit) now and then crashes the checker itself ("Tracer
    // caught signal 11") after every test has passed. So the check runs here,
    // with the Firebird client shut down and once no thread has come or gone
    // for a while, instead of at exit; the check is the same, and the one at
    // exit is then skipped.
    qv::teste::DesligaClienteFirebird();
    qv::teste::EsperaThreadsAssentarem();
    __lsan_do_leak_check();
#endif
    return status;
}
