#pragma once

struct vqLotteryInfo;
struct vqLotteryPrize;

// Pushes the screen of a finished draw: win type 1, or a won prize of nothing, the lose screen; a goods
// prize the delivery details; gold coins the gold screen; nothing for other kinds. False when nothing opens.
bool OpenLotteryDrawResult(int winType, const vqLotteryInfo& lottery, const vqLotteryPrize& prize, int ticketId,
                           int ticketsLeft);
