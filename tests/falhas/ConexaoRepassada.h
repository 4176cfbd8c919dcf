#pragma once
// A connection that hands every call of the port on to a real one. A test's
// watcher or fault derives from it and overrides only the calls it looks at,
// so no call is dropped or answered by the port's defaults on the way.
#include "platform/PortaBanco.h"
#include <memory>

namespace qv::falhas {

class ConexaoRepassada : public ConexaoBanco {
public:
    explicit ConexaoRepassada(std::unique_ptr<ConexaoBanco> real) : real_(std::move(real)) {}
    void DefinePerfil(const PerfilConexao &perfil) override { real_->DefinePerfil(perfil); }
    const PerfilConexao &Perfil() const override { return real_->Perfil(); }
    void Abre() override {
        real_->Abre();
        if (AposConectar) AposConectar();
    }
    void Fecha() override { real_->Fecha(); }
    bool Aberta() const override { return real_->Aberta(); }
    void ExecutaDireto(const QString &texto) override { real_->ExecutaDireto(texto); }
    void ChamaRotina(const QString &nome) override { real_->ChamaRotina(nome); }
    void FechaTodosConjuntos() override { real_->FechaTodosConjuntos(); }
    std::unique_ptr<ConjuntoDados> CriaConjunto() override { return real_->CriaConjunto(); }
    std::unique_ptr<ConexaoBanco> NovaConexao() const override { return real_->NovaConexao(); }
    bool ExecutaRetido(const QString &texto) override { return real_->ExecutaRetido(texto); }
    void DesfazRetido() override { real_->DesfazRetido(); }
    bool IniciaTransacao() override { return real_->IniciaTransacao(); }
    void ConfirmaTransacao() override { real_->ConfirmaTransacao(); }
    void DesfazTransacao() override { real_->DesfazTransacao(); }
    bool ArquivoSoDesteProcesso() override { return real_->ArquivoSoDesteProcesso(); }

protected:
    ConexaoBanco &Real() const { return *real_; }

private:
    std::unique_ptr<ConexaoBanco> real_;
};

} // namespace qv::falhas
