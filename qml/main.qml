import QtQuick 2.5
import QtQuick.Window 2.2

Window {
    id: rootWindow
    visible: true
    width: 800
    height: 600
    color: "black"
    title: listModel.title

    ListView {
        anchors.fill: parent
        model: listModel
        delegate: Text {
            color: "white"
            textFormat: Text.PlainText
            text: rowType + "  " + (name !== undefined ? name : "")
        }
    }
}
