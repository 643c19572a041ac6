import QtQuick 2.5

// One entry of the configuration panel's tab list; the list draws the mark of the current tab.
Item {
    id: tabRoot

    property alias text: label.text

    signal tabClicked()

    implicitWidth: label.implicitWidth + 20
    height: label.implicitHeight + 20

    Text {
        id: label
        anchors.centerIn: parent
        text: "Default"
        font.pixelSize: 20
        color: "white"
        textFormat: Text.PlainText
    }

    MouseArea {
        anchors.fill: parent
        onPressed: tabRoot.tabClicked()
    }
}
