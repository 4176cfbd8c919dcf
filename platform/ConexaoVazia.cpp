/*
 * Plays the part of a connection when there is nothing to connect to. Queries open and look empty,
 * while statements and routines raise an error that quotes the refused text. The connection and
 * its datasets share only a counter, held by shared_ptr, so neither keeps a pointer to the other
 * and either may be destroyed first.
 */
#include "ConexaoVazia.h"

namespace qv {

namespace {

// Builds the error and leaves the throw to the caller, so each refusing method visibly ends in
// one.
Erro Recusa(const QString &o, const QString &texto) {
    return Erro(QStringLiteral("The %1 was not executed: this connection has no database behind it, so nothing "
                               "can take effect (%2). Name a database to execute statements on it.")
                    .arg(o, texto));
}

class ConjuntoVazio final : public ConjuntoDados {
public:
    explicit ConjuntoVazio(std::shared_ptr<const quint64> fechamentos) : fechamentos_(std::move(fechamentos)) {}

    void Abre() override {
        aberto_ = true;
        // Remembers the count at opening: a set opened at 2 reads as closed once
        // FechaTodosConjuntos makes it 3, and opening it again takes the 3.
        abertoEm_ = *fechamentos_;
    }
    void Fecha() override { aberto_ = false; }
    bool Aberto() const override { return aberto_ && abertoEm_ == *fechamentos_; }
    void ExecutaPreparado() override {
        Fecha();
        throw Recusa(QStringLiteral("statement"), Texto());
    }
    void DefineParametro(const QString &, const QVariant &) override {}
    bool TemLinha() const override { return false; }
    void Proxima() override {}
    bool TemColuna(const QString &) const override { return false; }
    QVariant Campo(const QString &nome) const override {
        throw Erro(QStringLiteral("Column %1 was read from a query that returned no row (%2)").arg(nome, Texto()));
    }
    QVariant CampoIndice(int indice) const override { return Campo(QString::number(indice + 1)); }

private:
    std::shared_ptr<const quint64> fechamentos_;
    bool aberto_ = false;
    quint64 abertoEm_ = 0;
};

} // namespace

void ConexaoVazia::Abre() {
    aberta_ = true;
    // Runs after aberta_ is set, so the hook already finds the connection open.
    if (AposConectar) AposConectar();
}

void ConexaoVazia::Fecha() {
    FechaTodosConjuntos();
    aberta_ = false;
}

void ConexaoVazia::ExecutaDireto(const QString &texto) { throw Recusa(QStringLiteral("statement"), texto); }

void ConexaoVazia::ChamaRotina(const QString &nome) { throw Recusa(QStringLiteral("routine"), nome); }

void ConexaoVazia::FechaTodosConjuntos() { ++*fechamentos_; }

std::unique_ptr<ConjuntoDados> ConexaoVazia::CriaConjunto() { return std::make_unique<ConjuntoVazio>(fechamentos_); }

} // namespace qv
