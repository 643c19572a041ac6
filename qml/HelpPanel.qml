import QtQuick 2.5

// The key bindings of the display, one per line, with a dotted leader up to the description, and
// where the screen's own settings are.
Rectangle {
    id: helpRoot

    readonly property var bindings: [
        { key: "Echap (esc)", description: "Quitter l'application" },
        { key: "P", description: "Plein écran" },
        { key: "Touche + / -", description: "Accélérer / ralentir défilement" },
        { key: "Flèche Haut / Bas", description: "Réduire / augmenter hauteur de ligne" },
        { key: "Page Haut / Bas", description: "Hauteur de ligne -5 / +5" },
        { key: "Flèche Gauche / Droite", description: "Réduire / augmenter taille de police" },
        { key: "Autre touche", description: "Afficher /cacher ce panneau" },
        { key: "Onglet Affichage", description: "Rotation, marges, hors ligne" }
    ]
    readonly property int leaderLength: 68

    height: 300
    color: "darkslategray"

    Column {
        id: keyColumn
        x: 50
        y: 10
        width: 250
        spacing: 4

        Repeater {
            model: helpRoot.bindings
            Text {
                objectName: "helpKey" + index
                width: keyColumn.width
                text: modelData.key + new Array(Math.max(0, helpRoot.leaderLength - modelData.key.length) + 1).join(".")
                elide: Text.ElideRight
                font.pixelSize: 18
                color: "white"
                textFormat: Text.PlainText
            }
        }
    }

    Column {
        anchors.left: keyColumn.right
        anchors.right: parent.right
        y: 10
        spacing: 4

        Repeater {
            model: helpRoot.bindings
            Text {
                objectName: "helpDescription" + index
                width: parent.width
                text: modelData.description
                font.pixelSize: 18
                color: "yellow"
                textFormat: Text.PlainText
            }
        }
    }
}
