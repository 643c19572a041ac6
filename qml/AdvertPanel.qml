import QtQuick 2.5

// Advert page: whether the advert block passes once per loop, its height in rows and its picture.
FocusScope {
    id: advertRoot

    property int advertLineCount: listModel.advertLineCount

    // The file dialog belongs to the window; a view shown without it (a test, a preview) only
    // logs the request.
    function chooseFile() {
        if (typeof fileDialog === "undefined" || !fileDialog) {
            console.warn("No file dialog to choose the advert picture")
            return
        }
        fileDialog.open()
    }

    height: 300

    Rectangle {
        anchors.fill: parent
        color: "darkslategray"
    }

    TCheckbox {
        id: advertCheckbox
        objectName: "advertCheckbox"
        x: 40
        y: 10
        text: "Afficher ce bandeau d'annonce à chaque boucle :"
        checked: listModel.displayAdvert
        onCheckboxClicked: listModel.setDisplayAdvert(!checked)
        KeyNavigation.down: adHeightMinus
    }

    Row {
        id: heightRow
        anchors.top: advertCheckbox.bottom
        anchors.topMargin: 10
        anchors.left: parent.left
        anchors.leftMargin: 40
        anchors.right: parent.right
        anchors.rightMargin: 40
        spacing: 30

        Text {
            height: adHeightMinus.height
            verticalAlignment: Text.AlignVCenter
            text: "Hauteur :"
            font.pixelSize: 20
            color: "white"
            textFormat: Text.PlainText
        }
        TButton {
            id: adHeightMinus
            objectName: "adHeightMinus"
            width: 100
            focus: true
            sourceNormal: "qrc:/images/minus-white.png"
            sourcePressed: "qrc:/images/minus-black.png"
            onButtonClicked: listModel.decAdvertLineCount()
            KeyNavigation.up: advertCheckbox
            KeyNavigation.down: chooseButton
            KeyNavigation.left: adHeightMinus
            KeyNavigation.right: adHeightPlus
        }
        Text {
            id: adHeight
            objectName: "adHeight"
            height: adHeightMinus.height
            verticalAlignment: Text.AlignVCenter
            text: advertRoot.advertLineCount + " lignes"
            font.pixelSize: 20
            color: "white"
            textFormat: Text.PlainText
        }
        TButton {
            id: adHeightPlus
            objectName: "adHeightPlus"
            width: 100
            sourceNormal: "qrc:/images/plus-white.png"
            sourcePressed: "qrc:/images/plus-black.png"
            onButtonClicked: listModel.incAdvertLineCount()
            KeyNavigation.up: advertCheckbox
            KeyNavigation.down: chooseButton
            KeyNavigation.left: adHeightMinus
            KeyNavigation.right: adHeightPlus
        }
    }

    Item {
        id: previewArea
        anchors.top: heightRow.bottom
        anchors.topMargin: 10
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 50
        anchors.left: parent.left
        anchors.leftMargin: 40
        anchors.right: chooseButton.left
    }

    // Fitted into the preview area, proportions kept. Decoded off the main thread and never
    // larger than the area, whatever the file's size.
    Image {
        id: banner
        objectName: "banner"
        readonly property real fit: implicitWidth > 0 && implicitHeight > 0
                                    ? Math.min(previewArea.width / implicitWidth, previewArea.height / implicitHeight) : 0
        anchors.centerIn: previewArea
        width: Math.round(implicitWidth * fit)
        height: Math.round(implicitHeight * fit)
        sourceSize.width: previewArea.width
        sourceSize.height: previewArea.height
        asynchronous: true
        readonly property string file: listModel.advertFile !== "" ? listModel.advertFile : "qrc:/images/adbanner.png"
        source: previewArea.width > 0 && previewArea.height > 0 ? file : ""
        onStatusChanged: {
            if (status === Image.Error)
                console.warn("Cannot load the advert picture", file)
        }
    }

    TButton {
        id: chooseButton
        objectName: "chooseButton"
        anchors.right: parent.right
        anchors.rightMargin: 40
        anchors.verticalCenter: previewArea.verticalCenter
        text: "Choisir une image..."
        onButtonClicked: advertRoot.chooseFile()
        KeyNavigation.up: adHeightPlus
    }
}
