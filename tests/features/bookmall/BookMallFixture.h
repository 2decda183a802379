/*
 * Signs a pupil in against a loopback server and gives the tests of the book mall screens a common
 * start. SetUp puts two default replies on the server and then hands the app, the server, the
 * pupil and a small string table to the base fixture. Tests add their own routes afterwards, drive
 * a screen, wait with settle and read captions with Text.
 */
#pragma once

#include "base/vqJson.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>

namespace bookmall_test {

// A signed-in pupil in the book mall of a loopback mall server, with the texts the checks read.
class BookMallFixture : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // An empty cart count and an empty coupon list are registered ahead of the sign-in, so
        // both routes already answer when the session starts.
        api.on("GET", "/bookmall/ShoppingCart/GetUserShoppingCartCount", vqtest::jsonReply(R"({"result":0,"data":0})"));
        api.on("POST", "/coupon/coupon/appproductallcoupon", vqtest::jsonReply(R"({"data":[]})"));
        // The short formats let a check tell both the string used and its number: a sum of 6480
        // reaches "P%.10g" as 64.8 and shows as "P64.8".
        vqtest::SignedInScreenFixture::startSignedIn(app, api, vqtest::SessionUser::pupil(2002, "Ben Pupil"),
                                                     R"({"RscStrings":{"bookmall_price":"P%.10g",
            "labeltxt_research_finished":"Ended","bookmall_discount_in_detail2":"save %.2f",
            "bookmall_coupon_type2":"C %d %d","bookmall_coupon_type3":"C %d %.2f",
            "bookmall_already_sold":"%d sold","bookmall_no_discount":"none","bookmall_member_reduce":"member",
            "bookmall_discount_int":" %d/10","bookmall_discount_float":" %.1f/10","bookmall_total_count":"%d books",
            "bookmall_no_use_coupon":"no coupon","bookmall_no_freight":"free","bookmall_receiving_address":"to %s",
            "bookmall_continue_buy":"stay","bookmall_sure_return":"leave","bookmall_discount_float_ex":"%.1f off",
            "bookmall_discount_int_ex":"%d off","bookmall_coupon_condition":"from %d",
            "bookmall_coupon_useful_count":"usable %d","bookmall_coupon_useless_count":"unusable %d",
            "bookmall_book_count":"%d copies","bookmall_order_cancel":"Cancel","bookmall_order_goto_pay":"Pay",
            "bookmall_order_buy_again":"Buy again","bookmall_order_find_logistics":"Track parcel",
            "bookmall_order_sure_get":"Received","bookmall_time_left":"%d:%d:%d","bookmall_detail_orderno":"no %s",
            "bookmall_detail_creat_time":"made %s","bookmall_detail_pay_time":"paid %s",
            "bookmall_detail_pay_type":"by %s","currency_vexcoin_name":"coins"},
            "MsgStrings":{"msg_bookmall_2_limitcount":"limit","msg_mysetup_getproduct_fail":"no book",
            "msg_bookmall_no_address":"no address","msg_bookmall_sold_out":"sold out",
            "msg_bookmall_unenough_stock":"only %d","msg_bookmall_is_sure_return":"leave?",
            "msg_bookmall_get_order_erro":"no order"}})");
    }
    // A settled frame: no reply still on its way to the screen.
    bool settle() {
        // Steps frames until the waiting dialog is gone; false means that it never went away, so
        // callers must check the result.
        return harness.stepUntil([&] { return !dialogs.waitingShown; });
    }
    // A null parent, an unknown name and a control that is no CLCText all give "(none)", so a
    // failed lookup ends in a readable mismatch and not in a crash.
    static std::string Text(CLCBase* parent, const char* name) {
        auto* label = parent ? dynamic_cast<CLCText*>(parent->FindByName(name)) : nullptr;
        return label ? label->text : std::string("(none)");
    }

    vqtest::FakeHttpServer api;
    vqtest::TestAppBase app;
};

}  // namespace bookmall_test
