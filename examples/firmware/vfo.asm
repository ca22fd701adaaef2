; A VFO for the PIC16F628A at 4 MHz: a band switch, a tuning knob and a synthesizer with a
; 32-bit phase accumulator, tuned by the tables vfotables writes (min.inc, mid.inc, max.inc).
;
; Assemble it in a folder that holds it and the three tables:
;
;       gpasm -p 16f628a vfo.asm
;
; Pins (see "Firmware" in the README):
;   RA0  W_CLK  out   the synthesizer's serial clock: it reads DATA on each rising edge
;   RA1  FQ_UD  out   the synthesizer's update: a pulse makes the 40 bits loaded take effect
;   RA2  DATA   out   the synthesizer's serial data
;   RB0  band bit 0 (least significant)   in, weak pull-up
;   RB1  band bit 1                        in, weak pull-up
;   RB2  band bit 2                        in, weak pull-up
;   RB4  knob A                            in, weak pull-up
;   RB5  knob B                            in, weak pull-up
;
; Band 0 to 7 on RB2..RB0 is the tables' band 1 to 8. After reset, and whenever the band
; switch has moved and rested 5 ms, the band's mid.inc word is loaded. Each rising edge of
; knob A is one step: up when B is low, down when B is high. A step adds or subtracts
; STEP_WORD, never past the band's min.inc word below or its max.inc word above; a step at a
; limit loads nothing. In a band whose words are out of order (min > mid or mid > max) the
; knob does nothing.

        #include <p16f628a.inc>

; The internal 4 MHz oscillator (no crystal; RA6 and RA7 free), RA5 an input with the reset
; tied inside, low-voltage programming off (else RB4 would be the programming pin), the
; watchdog off, the power-up timer and brown-out reset on, no code protection.
        __config _CP_OFF & _LVP_OFF & _BOREN_ON & _MCLRE_OFF & _WDT_OFF & _PWRTE_ON & _INTOSC_OSC_NOCLKOUT

        ; TRISA, TRISB and OPTION_REG lie in bank 1, which the code selects around them: no
        ; message about it. The pagesel of the table read makes no code on a part of 2K words,
        ; which is fine: no message about that either.
        errorlevel -302, -312

; The tuning step: round(step x 2^32 / clock), step and clock in one unit. 344 is 10 Hz with
; a 125 MHz clock (10 x 2^32 / 125000000 = 343.6). `gpasm -D STEP_WORD=...` overrides it.
        #ifndef STEP_WORD
          #define STEP_WORD .344
        #endif

; The band switch must rest this many ticks of timer 0 (1.024 ms each) before its band is
; taken: the first tick may come at once, so 6 ticks are at least 5 ms.
SETTLE_TICKS    equ     .6

; No band: what `band` holds until the first band is taken, so that it differs from all 8.
NO_BAND         equ     0xFF

; PORTA's outputs, bit numbers.
W_CLK           equ     0
FQ_UD           equ     1
SDATA           equ     2       ; the DATA pin (DATA itself is a directive)

; PORTB's inputs, bit numbers (the band is bits 0 to 2).
KNOB_A          equ     4
KNOB_B          equ     5

; flags' bits.
A_WAS_HIGH      equ     0       ; knob A was high at the last look
TUNABLE         equ     1       ; the band's min <= mid <= max: the knob may tune

        cblock  0x20
          word0, word1, word2, word3    ; the word loaded in the synthesizer, low byte first
          arg0, arg1, arg2, arg3        ; the other number of add, subtract and compare
          band                          ; the band taken, 0 to 7, or NO_BAND
          seen                          ; the band the switch showed at the last look
          settle                        ; ticks still to wait before seen is taken; 0: done
          inputs                        ; PORTB as read at the top of the main loop
          flags
          index                         ; the table entry read next
          count                         ; bytes still to read
          bits                          ; bits still to send
          shift                         ; the byte being sent, shifted out bit by bit
        endc

        org     0
        goto    start

; ---------------------------------------------------------------------------------------
; Start and main loop

; Sets up the ports and the timer, puts the synthesizer into serial mode, then looks at the
; knob and the band switch for ever. Nothing is loaded before the band switch has rested.
start:
        clrf    PORTA                   ; the outputs start low
        movlw   0x07                    ; comparators off: RA0 to RA3 are digital
        movwf   CMCON
        bsf     STATUS, RP0             ; bank 1
        movlw   b'11111000'             ; RA0 to RA2 outputs
        movwf   TRISA
        movlw   b'11111111'             ; every PORTB pin an input
        movwf   TRISB
        movlw   b'00000001'             ; PORTB pull-ups on, timer 0 on the instruction
        movwf   OPTION_REG              ; clock through a 1:4 prescaler: a tick each 1.024 ms
        bcf     STATUS, RP0             ; bank 0
        call    serial_mode
        clrf    flags
        btfsc   PORTB, KNOB_A           ; a knob resting with A high is no step
        bsf     flags, A_WAS_HIGH
        movlw   NO_BAND
        movwf   band
        movf    PORTB, w
        andlw   b'00000111'
        movwf   seen
        movlw   SETTLE_TICKS
        movwf   settle
main_loop:
        movf    PORTB, w                ; one look at every input
        movwf   inputs
        call    check_knob
        call    check_band
        goto    main_loop

; ---------------------------------------------------------------------------------------
; The knob and the band switch

; Steps once on each rising edge of knob A, as inputs shows it: up when B is low, down when
; B is high. Nothing else moves the word.
check_knob:
        btfss   inputs, KNOB_A
        goto    knob_a_low
        btfsc   flags, A_WAS_HIGH
        return                          ; A was high already: no edge
        bsf     flags, A_WAS_HIGH
        btfss   inputs, KNOB_B
        goto    step_up
        goto    step_down
knob_a_low:
        bcf     flags, A_WAS_HIGH
        return

; Takes the band the switch shows once it has shown it for SETTLE_TICKS ticks in a row, and
; then only when it is another band than the one taken: a switch that bounces, or passes
; other bands on its way, loads only where it comes to rest.
check_band:
        movf    inputs, w
        andlw   b'00000111'
        xorwf   seen, w
        btfsc   STATUS, Z
        goto    band_unchanged
        movf    inputs, w               ; the switch moved: wait for it from now on
        andlw   b'00000111'
        movwf   seen
        movlw   SETTLE_TICKS
        movwf   settle
        return
band_unchanged:
        btfss   INTCON, T0IF
        return                          ; no tick since the last look
        bcf     INTCON, T0IF
        movf    settle, f
        btfsc   STATUS, Z
        return                          ; rested long ago, and dealt with
        decfsz  settle, f
        return                          ; not rested long enough yet
        movf    seen, w
        xorwf   band, w
        btfsc   STATUS, Z
        return                          ; back on the band taken: nothing to load
        movf    seen, w
        movwf   band
        goto    select_band

; Loads the band's mid.inc word and notes whether the knob may tune it: only when the band's
; words are in order, min <= mid <= max.
select_band:
        bcf     flags, TUNABLE
        call    read_mid
        call    set_word
        call    load_word
        call    read_min
        call    compare                 ; C: mid >= min
        btfss   STATUS, C
        return
        call    read_max
        call    compare                 ; C: mid >= max, Z: mid = max
        btfss   STATUS, C
        goto    band_in_order
        btfss   STATUS, Z
        return
band_in_order:
        bsf     flags, TUNABLE
        return

; ---------------------------------------------------------------------------------------
; Steps

; Adds STEP_WORD to the word, but goes no higher than the band's max.inc word, and loads it;
; loads nothing when the word is at max already (or the band is out of order).
step_up:
        btfss   flags, TUNABLE
        return
        call    read_max
        call    compare                 ; C: word >= max
        btfsc   STATUS, C
        return
        call    set_step
        call    add                     ; C: the sum passed 2^32 - 1
        btfsc   STATUS, C
        goto    step_up_to_max
        call    read_max
        call    compare                 ; C: word >= max
        btfss   STATUS, C
        goto    load_word
step_up_to_max:
        call    read_max
        call    set_word
        goto    load_word

; Subtracts STEP_WORD from the word, but goes no lower than the band's min.inc word, and
; loads it; loads nothing when the word is at min already (or the band is out of order).
step_down:
        btfss   flags, TUNABLE
        return
        call    read_min
        call    compare                 ; C: word >= min, Z: word = min
        btfss   STATUS, C
        return
        btfsc   STATUS, Z
        return
        call    set_step
        call    subtract                ; C clear: the difference went below 0
        btfss   STATUS, C
        goto    step_down_to_min
        call    read_min
        call    compare                 ; C: word >= min
        btfsc   STATUS, C
        goto    load_word
step_down_to_min:
        call    read_min
        call    set_word
        goto    load_word

; ---------------------------------------------------------------------------------------
; 32-bit arithmetic on word and arg, low byte first

; arg = STEP_WORD.
set_step:
        movlw   STEP_WORD & 0xFF
        movwf   arg0
        movlw   (STEP_WORD >> .8) & 0xFF
        movwf   arg1
        movlw   (STEP_WORD >> .16) & 0xFF
        movwf   arg2
        movlw   (STEP_WORD >> .24) & 0xFF
        movwf   arg3
        return

; word = arg.
set_word:
        movf    arg0, w
        movwf   word0
        movf    arg1, w
        movwf   word1
        movf    arg2, w
        movwf   word2
        movf    arg3, w
        movwf   word3
        return

; word = word + arg; C set when the sum passed 2^32 - 1 (word then holds it less 2^32).
; The carry out of each byte goes into the next: with a carry, the next byte of arg is
; taken plus 1, and when that plus 1 makes it 0 (it was 0xFF) the byte is not added at all,
; since adding 0x100 leaves the byte as it is and carries again, and C is still set.
add:
        movf    arg0, w
        addwf   word0, f
        movf    arg1, w
        btfsc   STATUS, C
        incfsz  arg1, w
        addwf   word1, f
        movf    arg2, w
        btfsc   STATUS, C
        incfsz  arg2, w
        addwf   word2, f
        movf    arg3, w
        btfsc   STATUS, C
        incfsz  arg3, w
        addwf   word3, f
        return

; word = word - arg; C clear when the difference went below 0 (word then holds it plus
; 2^32). On the PIC, C clear after a subtraction means a borrow: with a borrow, the next byte
; of arg is taken plus 1, and when that makes it 0 the byte is not subtracted at all, since
; subtracting 0x100 leaves the byte as it is and borrows again, and C is still clear.
subtract:
        movf    arg0, w
        subwf   word0, f
        movf    arg1, w
        btfss   STATUS, C
        incfsz  arg1, w
        subwf   word1, f
        movf    arg2, w
        btfss   STATUS, C
        incfsz  arg2, w
        subwf   word2, f
        movf    arg3, w
        btfss   STATUS, C
        incfsz  arg3, w
        subwf   word3, f
        return

; Compares word with arg and changes neither: C set when word >= arg, Z set when word = arg.
; The highest byte that differs decides.
compare:
        movf    arg3, w
        subwf   word3, w
        btfss   STATUS, Z
        return
        movf    arg2, w
        subwf   word2, w
        btfss   STATUS, Z
        return
        movf    arg1, w
        subwf   word1, w
        btfss   STATUS, Z
        return
        movf    arg0, w
        subwf   word0, w
        return

; ---------------------------------------------------------------------------------------
; The tables

; Reads the band's word from a table into arg. Byte i (0 = least significant) of band b is
; the table's entry 4 x b + i, read by the computed jump the README shows.
read_word macro table
        local   next_byte
        movf    band, w
        addwf   band, w                 ; W = 2 x band
        movwf   index
        addwf   index, f                ; index = 4 x band
        movlw   arg0
        movwf   FSR
        movlw   .4
        movwf   count
next_byte:
        movlw   high table              ; the table's page, for the jump
        movwf   PCLATH
        movf    index, w                ; 4 x band + byte
        call    table                   ; returns the byte in W
        pagesel $                       ; PCLATH back to this code's page (parts over 2K words)
        movwf   INDF
        incf    FSR, f
        incf    index, f
        decfsz  count, f
        goto    next_byte
        endm

; arg = the band's min.inc word.
read_min:
        read_word min_table
        return

; arg = the band's mid.inc word.
read_mid:
        read_word mid_table
        return

; arg = the band's max.inc word.
read_max:
        read_word max_table
        return

; ---------------------------------------------------------------------------------------
; The synthesizer

; Puts the synthesizer into serial mode, as it needs once after reset before its first
; load: one W_CLK pulse, then one FQ_UD pulse.
serial_mode:
        bsf     PORTA, W_CLK
        bcf     PORTA, W_CLK
        bsf     PORTA, FQ_UD
        bcf     PORTA, FQ_UD
        return

; Loads word into the synthesizer: its 32 bits least significant first, then 8 zero bits,
; then a FQ_UD pulse that makes the 40 bits take effect.
load_word:
        movf    word0, w
        call    send_byte
        movf    word1, w
        call    send_byte
        movf    word2, w
        call    send_byte
        movf    word3, w
        call    send_byte
        movlw   0
        call    send_byte
        bsf     PORTA, FQ_UD
        bcf     PORTA, FQ_UD
        return

; Sends W's 8 bits, least significant first: for each, DATA is set, then a W_CLK pulse
; clocks it in. DATA is steady while W_CLK rises; W_CLK is low at the end.
send_byte:
        movwf   shift
        movlw   .8
        movwf   bits
send_bit:
        bcf     PORTA, SDATA
        rrf     shift, f                ; the next bit into C
        btfsc   STATUS, C
        bsf     PORTA, SDATA
        bsf     PORTA, W_CLK
        bcf     PORTA, W_CLK
        decfsz  bits, f
        goto    send_bit
        return

; Each table at the start of a page, with the guard that stops the build when a change
; moves one across a page. The code above fits below 0x200; should it grow past, gpasm stops
; with "Overwriting previous address contents".
        org     0x200
min_table:
        addwf   PCL, f                  ; jump ahead by W
        #include "min.inc"
    if (min_table >> 8) != ((min_table + .32) >> 8)
        error "min_table crosses a 256-word page"
    endif

        org     0x300
mid_table:
        addwf   PCL, f                  ; jump ahead by W
        #include "mid.inc"
    if (mid_table >> 8) != ((mid_table + .32) >> 8)
        error "mid_table crosses a 256-word page"
    endif

        org     0x400
max_table:
        addwf   PCL, f                  ; jump ahead by W
        #include "max.inc"
    if (max_table >> 8) != ((max_table + .32) >> 8)
        error "max_table crosses a 256-word page"
    endif

        end
