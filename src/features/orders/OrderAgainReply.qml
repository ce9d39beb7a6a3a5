import QtQuick
import Shop.Ui
import Shop.Router

// Tells the shopper how "Повторить заказ" went, from the page that asked:
// what went into the cart with "Перейти" to it, or why nothing did.
Item {
    id: root

    // Waits for `task` (a view-model's orderAgain()) and tells its answer,
    // if this page is still there by then.
    function follow(task) {
        const self = root
        task.then(result => {
            if (typeof self.show === "function")
                self.show(result)
        })
    }
    // `result` is an orderAgainResult; an empty message (nothing ran) says nothing.
    function show(result) {
        if (!root.visible || result.message === "")
            return
        if (result.added)
            Toast.show(root, result.message, ToastTone.Success, "Перейти", () => Navigation.router.go(Routes.cart()))
        else
            Toast.show(root, result.message, ToastTone.Error)
    }
}
