#pragma once
// Liste de l'éditeur de rotation : ses éléments choisis se glissent vers les autres listes, et ce qu'on y
// dépose passe par les règles de l'éditeur, qui décident de l'accepter et de le déplacer ou le copier.
#include <QListWidget>
#include <functional>

class liste_depot : public QListWidget {
    Q_OBJECT
public:
    explicit liste_depot(QWidget* parent = nullptr);
    // Vrai si la liste accepte ce qu'on glisse depuis `source`.
    std::function<bool(const QListWidget* source)> accepte;
    // Dépôt à la ligne `ligne`, -1 sous le dernier élément.
    std::function<void(QListWidget* source, int ligne)> sur_depot;

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    bool acceptable(const QDropEvent* e) const;
};
