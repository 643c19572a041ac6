import QtQuick 2.5

// A checkbox that only reports the operator's click: its user binds `checked` to the model and
// answers `checkboxClicked()` with the model's setter, so the tick always shows the stored value.
Rectangle {
    id: checkboxRoot

    property alias text: label.text
    property bool checked: false

    signal checkboxClicked()

    implicitWidth: label.implicitWidth + 50
    implicitHeight: label.implicitHeight + 20
    radius: 5
    color: activeFocus ? "steelblue" : "darkslategray"

    Rectangle {
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        color: "transparent"
        border.width: 2
        border.color: "white"
    }

    Image {
        x: 10
        y: 5
        width: height
        height: checkboxRoot.height * 0.6
        fillMode: Image.PreserveAspectFit
        source: "qrc:/images/tick.png"
        visible: checkboxRoot.checked
    }

    Text {
        id: label
        anchors.right: parent.right
        anchors.rightMargin: 10
        y: 10
        text: "Default"
        font.pixelSize: 20
        color: "white"
        textFormat: Text.PlainText
    }

    Keys.onReturnPressed: checkboxClicked()
    Keys.onSpacePressed: checkboxClicked()

    MouseArea {
        anchors.fill: parent
        onPressed: {
            checkboxRoot.checkboxClicked()
            checkboxRoot.forceActiveFocus()
        }
    }
}
