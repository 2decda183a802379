#pragma once

#include "runtime/CVQHttpClient.h"

#include <string>

class vqHttpResponse;
class vqLiveData;
class vqLiveItemInfo;

// Buying a first-design lesson's ticket, shared by its cells and its detail screen: an order still open is
// paid, not made again; otherwise the buy request goes out and its reply either marks the lesson bought or
// hands the new order to the payment screen.
namespace vqLiveTicketPurchase {

// Pays the open order at once, or sends the buy request whose reply goes to the target.
void Buy(vqLiveData* hub, vqLiveItemInfo* record, cocos2d::CCObject* target, SEL_HttpResponse callback);
// The buy reply: true when the lesson is bought now (after telling the user); an order is paid instead.
bool TakeBuyReply(vqLiveData* hub, vqLiveItemInfo* record, int status, vqHttpResponse* response);
// The payment's status slot is not the record's: the payment screen may outlive the screen that opened it.
void PushPayment(vqLiveData* hub, const std::string& order);

}  // namespace vqLiveTicketPurchase
