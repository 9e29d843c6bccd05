#pragma once
// Liste de titres à glisser-déposer entre les listes d'une boîte de choix.
#include <QListWidget>
#include <functional>

// Liste qui n'accepte que les dépôts venus des listes `sources` ; le dépôt appelle `sur_depot`.
class liste_glissable : public QListWidget {
    Q_OBJECT
public:
    explicit liste_glissable(QWidget* parent = nullptr);
    QList<const QListWidget*> sources;
    std::function<void(QListWidget* source, int position)> sur_depot;

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
};
