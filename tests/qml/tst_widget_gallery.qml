import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import QtTest
import Shop.Ui
import Shop.Test

// Renders the shared views in real windows 480 and 1280 px wide and saves a
// screenshot of each page into the build tree (screenshots/widgets_*.png), so
// that they can be looked at; each grab is also checked for what it must show.
Item {
    id: root
    width: 200
    height: 200

    Component {
        id: windowComponent
        Window {
            id: win
            property Component page
            property alias content: loader.item
            color: Theme.background
            visible: true
            Loader {
                id: loader
                x: Metrics.inset(win.width)
                y: 24
                width: win.width - 2 * x
                sourceComponent: win.page
            }
            height: loader.item ? Math.ceil(loader.item.implicitHeight) + 48 : 200
        }
    }

    Component {
        id: controlsPage
        ColumnLayout {
            spacing: 16
            SectionTitle {
                Layout.fillWidth: true
                title: "Кнопки и поля"
                subtitle: "Основные элементы форм"
                TextButton { text: "Все"; iconName: "chevron-right" }
            }
            GlowButton { objectName: "glow"; Layout.fillWidth: true; text: "Оформить заказ" }
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                GlowButton { Layout.fillWidth: true; text: "Войти"; busy: true }
                GlowButton { Layout.fillWidth: true; text: "Недоступно"; enabled: false }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                FilledButton { Layout.fillWidth: true; text: "Сохранить" }
                OutlinedButton { Layout.fillWidth: true; text: "Выбрать пункт"; iconName: "search" }
            }
            // Wider than a narrow window: it wraps there.
            Flow {
                Layout.fillWidth: true
                spacing: 4
                TextButton { text: "Зарегистрироваться" }
                FilledButton { text: "Нельзя"; enabled: false }
                IconButton { iconName: "heart"; tooltip: "В избранное" }
                IconButton { iconName: "bell"; tooltip: "Уведомления" }
                IconButton { iconName: "arrow-up"; filled: true; tooltip: "Отправить" }
                IconButton { iconName: "arrow-up"; filled: true; busy: true; tooltip: "Отправить" }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                Chip { text: "Все"; selected: true }
                Chip { text: "Смартфоны"; iconName: "grid" }
                Chip { text: "чайник"; iconName: "search" }
                Chip { text: "Ноутбуки" }
            }
            GridLayout {
                Layout.fillWidth: true
                columns: root.wideFor(parent) ? 2 : 1
                columnSpacing: 16
                rowSpacing: 12
                InputField { Layout.fillWidth: true; label: "Имя" }
                InputField { Layout.fillWidth: true; label: "Эл. почта"; text: "anna@example.ru" }
                InputField {
                    Layout.fillWidth: true
                    label: "Пароль"
                    text: "secret"
                    echoMode: TextInput.Password
                    trailing: IconButton { iconName: "eye"; iconSize: 20; tooltip: "Показать пароль" }
                }
                InputField { Layout.fillWidth: true; label: "Телефон"; text: "+7 900"; errorText: "Введите номер полностью" }
            }
            RowLayout {
                Layout.fillWidth: true
                CheckField { text: "Запомнить меня"; checked: true }
                CheckField { text: "Адрес по умолчанию" }
            }
            SwitchField { Layout.fillWidth: true; text: "Уведомления о заказах"; checked: true }
            SwitchField { Layout.fillWidth: true; text: "Рассылка о скидках" }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                QuantityStepper { Layout.fillWidth: true; value: 2; max: 10 }
                QuantityStepper { Layout.fillWidth: true; value: 1; max: 10; filled: true }
            }
            RowLayout {
                spacing: 12
                QuantityStepper { compact: true; value: 3; max: 99 }
                QuantityStepper { compact: true; value: 99; max: 99; filled: true }
                QuantityStepper { compact: true; value: 0; max: 5 }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                Tag { label: "Нейтральный" }
                Tag { label: "Под заказ, 3 дня"; icon: "clock"; tone: TagTone.Brand }
                Tag { label: "В наличии"; icon: "check-circle"; tone: TagTone.Success }
                Tag { label: "Нет в наличии"; icon: "close"; tone: TagTone.Danger }
                Rectangle {
                    width: onDark.width + 16; height: onDark.height + 16; radius: 12; color: Theme.slate
                    Tag { id: onDark; anchors.centerIn: parent; label: "Новинка"; tone: TagTone.OnDark }
                }
            }
            RatingLine { rating: 4.56; count: 23 }
        }
    }

    Component {
        id: cardsPage
        ColumnLayout {
            spacing: 16
            Panel {
                objectName: "panel"
                Layout.fillWidth: true
                // A pane does not stretch its content: the layout spans it itself.
                ColumnLayout {
                    width: parent.width
                    spacing: 4
                    SectionTitle { Layout.fillWidth: true; title: "Итого"; size: 17 }
                    KeyValue { Layout.fillWidth: true; label: "Товары, 3 шт."; value: Formatting.money(12990) }
                    KeyValue { Layout.fillWidth: true; label: "Скидка"; value: "−" + Formatting.money(1500); valueColor: Theme.success }
                    KeyValue { Layout.fillWidth: true; label: "Доставка"; value: "бесплатно" }
                    KeyValue { Layout.fillWidth: true; label: "К оплате"; value: Formatting.money(11490); strong: true }
                }
            }
            SectionTitle { Layout.fillWidth: true; title: "Способ получения"; size: 20 }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                ChoiceCard {
                    Layout.fillWidth: true
                    selected: true; icon: "truck"; title: "Курьером"
                    subtitle: "Доставим завтра с 10:00 до 18:00"; trailingText: Formatting.money(300)
                }
                ChoiceCard {
                    Layout.fillWidth: true
                    icon: "pin"; title: "Пункт выдачи"; subtitle: "Москва, ул. Тверская, 7\nПн–Вс 10:00–21:00"
                    trailingText: "бесплатно"
                }
                ChoiceCard { Layout.fillWidth: true; emoji: "💳"; title: "Картой онлайн"; subtitle: "Visa, Mastercard, МИР" }
                ChoiceCard { Layout.fillWidth: true; icon: "user-plus"; title: "Другой получатель" }
            }
            Panel {
                Layout.fillWidth: true
                padding: 14
                RowLayout {
                    width: parent.width
                    spacing: 12
                    Rectangle {
                        implicitWidth: 40; implicitHeight: 40; radius: 12; color: Theme.paleBlue
                        SiteIcon { anchors.centerIn: parent; name: "shield"; size: 22; color: Theme.primary }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text { text: "Гарантия возврата"; font: Theme.font(15, Font.Bold); color: Theme.ink; textFormat: Text.PlainText }
                        Text { text: "14 дней на обмен и возврат"; font: Theme.font(13); color: Theme.greyText; textFormat: Text.PlainText }
                    }
                    Tag { label: "Заказ собран"; tone: TagTone.Success }
                }
            }
        }
    }

    Component {
        id: statesPage
        GridLayout {
            columns: root.wideFor(parent) ? 3 : 1
            columnSpacing: 8
            rowSpacing: 8
            EmptyState {
                Layout.fillWidth: true
                emoji: "🛒"
                title: "Корзина пуста"
                text: "Загляните в каталог — там много интересного"
                FilledButton { text: "В каталог" }
            }
            ErrorState {
                objectName: "error"
                Layout.fillWidth: true
                message: "Нет соединения с сервером. Проверьте интернет."
            }
            SignInPrompt {
                Layout.fillWidth: true
                title: "Войдите в кабинет"
                text: "Чтобы видеть заказы, бонусы и адреса доставки"
                next: "/orders"
            }
        }
    }

    Component {
        id: overlaysPage
        ToastHost {
            id: host
            implicitHeight: 560
            Rectangle {
                anchors.fill: parent
                radius: 16
                color: Theme.surface
                border.color: Theme.lightBorder
                Column {
                    anchors.fill: parent
                    anchors.margins: 20
                    spacing: 12
                    DisplayText { size: 28; text: "Заказ № 1024" }
                    DisplayText { size: 20; text: "Смартфон Galaxy A55, 8/256 ГБ 📱" }
                    Text { text: "Обычный текст страницы — 15 px, цвет чернил."; font: Theme.body; color: Theme.ink; textFormat: Text.PlainText }
                    Text { text: "Мелкий серый текст подсказки"; font: Theme.small; color: Theme.mutedText; textFormat: Text.PlainText }
                }
            }
            Component.onCompleted: Toast.show(host, "Товар в корзине", ToastTone.Success, "Перейти", function() {})
        }
    }

    Component {
        id: iconsPage
        Flow {
            spacing: 6
            Repeater {
                model: ["arrow-up", "badge-check", "bag", "bell", "cart", "chat", "check", "check-circle",
                        "chevron-down", "chevron-right", "clock", "close", "cube", "external", "eye", "eye-off",
                        "filter", "grid", "heart", "heart-solid", "home", "info", "logout", "mail", "minus",
                        "pencil", "pin", "plus", "search", "shield", "star", "star-solid", "trash", "truck",
                        "user", "user-plus", "warning"]
                Rectangle {
                    required property string modelData
                    width: 100; height: 64; radius: 10
                    color: Theme.surface
                    border.color: Theme.lightBorder
                    SiteIcon { anchors.horizontalCenter: parent.horizontalCenter; y: 10; name: parent.modelData; size: 24 }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 40
                        text: parent.modelData
                        textFormat: Text.PlainText
                        font: Theme.font(11)
                        color: Theme.greyText
                    }
                }
            }
        }
    }

    Component {
        id: sheetPage
        Item {
            implicitHeight: 620
            DialogFrame {
                id: dialog
                title: "Удалить адрес?"
                acceptText: "Удалить"
                rejectText: "Отмена"
                destructive: true
                Text {
                    width: parent ? parent.width : 0
                    text: "Адрес «Москва, ул. Тверская, 7» пропадёт из списка."
                    wrapMode: Text.Wrap
                    font: Theme.body
                    color: Theme.greyText
                    textFormat: Text.PlainText
                }
            }
            Component.onCompleted: dialog.open()
        }
    }

    Component {
        id: bottomSheetPage
        Item {
            implicitHeight: 620
            BottomSheet {
                id: sheet
                ColumnLayout {
                    width: parent ? parent.width : 0
                    spacing: 12
                    RowLayout {
                        Layout.fillWidth: true
                        DisplayText { Layout.fillWidth: true; size: 20; text: "Фильтры" }
                        TextButton { text: "Сбросить" }
                        IconButton { iconName: "close"; tooltip: "Закрыть" }
                    }
                    CheckField { text: "Только в наличии"; checked: true }
                    CheckField { text: "Со скидкой" }
                    GlowButton { Layout.fillWidth: true; text: "Показать 128 товаров" }
                }
            }
            Component.onCompleted: sheet.open()
        }
    }

    function wideFor(item) {
        return item && item.width >= 700
    }

    TestCase {
        name: "WidgetGallery"
        when: windowShown

        function shoot(page, name, width) {
            const win = createTemporaryObject(windowComponent, root, { page: page, width: width })
            verify(win.content)
            waitForRendering(win.contentItem, 3000)
            wait(450)   // let entrance animations settle
            const image = grabImage(win.contentItem)
            if (name !== "")
                image.save(TestEnv.screenshotDir + "/widgets_" + name + "_" + width + ".png")
            return { win: win, image: image }
        }

        function distinctColours(image, step) {
            const seen = {}
            for (let y = 0; y < image.height; y += step)
                for (let x = 0; x < image.width; x += step)
                    seen[image.pixel(x, y)] = true
            return Object.keys(seen).length
        }

        function test_pages_data() {
            const pages = [
                { name: "controls", page: controlsPage },
                { name: "cards", page: cardsPage },
                { name: "states", page: statesPage },
                { name: "overlays", page: overlaysPage },
                { name: "icons", page: iconsPage },
                { name: "dialog", page: sheetPage },
                { name: "sheet", page: bottomSheetPage },
            ]
            const rows = []
            for (const width of [480, 1280])
                for (const p of pages)
                    rows.push({ tag: p.name + " " + width, name: p.name, page: p.page, width: width })
            return rows
        }

        function test_pages(data) {
            const shot = shoot(data.page, data.name, data.width)
            compare(shot.image.width, data.width)
            // A page that failed to draw is one flat colour.
            verify(distinctColours(shot.image, 7) > 20, "too few colours: the page did not draw")
            // Nothing may stick out of the window sideways.
            verify(shot.win.content.width <= data.width)
        }

        function test_primary_button_is_blue() {
            const shot = shoot(controlsPage, "", 480)
            const glow = findChild(shot.win.content, "glow")
            const centre = glow.mapToItem(shot.win.contentItem, glow.width / 2, 4)
            const colour = shot.image.pixel(centre.x, centre.y)
            verify(colour.b > 0.8 && colour.r < 0.3, "gradient top should be brand blue, got " + colour)
        }
    }
}
